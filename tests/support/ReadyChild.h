#pragma once
// A helper process of a test that says on a pipe when it is ready: started
// with the pipe's write end in place of every "{fd}" argument and its error
// output discarded, it is ready once it has written a line there (within ten
// seconds). It is ended with SIGTERM, and waited for, when the object goes.

#include <string>
#include <sys/types.h>
#include <vector>

class ReadyChild {
public:
    // argv[0] is looked up in PATH.
    explicit ReadyChild(const std::vector<std::string>& argv);
    ~ReadyChild();
    ReadyChild(const ReadyChild&) = delete;
    ReadyChild& operator=(const ReadyChild&) = delete;

    // Started and said it was ready.
    bool Running() const { return m_pid > 0; }
    // The line it wrote, without its line end; empty when it did not start.
    const std::string& ReadyLine() const { return m_line; }

private:
    pid_t m_pid = -1;
    std::string m_line;
};
