#pragma once
// Wakes one thread from a system call it waits in (a read of a pipe, or of a
// network file system that lets a signal end the wait), by a signal whose
// handler does nothing and that does not restart the call: the call fails
// with EINTR, and the caller decides what follows, as the readers do after a
// stop request (StopRequest.h). A read the system does not let a signal end
// (a page of a mapped file, a network mount that waits uninterruptibly)
// goes on until the system ends it.
//
// The signal is SIGURG, which no part of the program otherwise uses and
// which is ignored by default: one that came from elsewhere changes nothing.

#include <pthread.h>

namespace platform {

// Installs the handler; later calls do nothing. Call it before the first
// interrupt, on any thread.
void PrepareThreadInterrupts();

// Sends the signal to thread, which must still be running.
void InterruptThread(pthread_t thread);

// From now on the calling thread is not interrupted any more: a signal sent
// before stays pending, undelivered, and so cannot end a later call.
void RefuseThreadInterrupts();

}  // namespace platform
