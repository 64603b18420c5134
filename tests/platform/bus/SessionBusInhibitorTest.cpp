// Asking the desktop to keep the screen saver off, on a private session bus
// where a stand-in offers the portal, the ScreenSaver service, both, neither,
// or services that never answer.

#include "platform/bus/SessionBusInhibitor.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "IdleServices.h"
#include "PrivateSessionBus.h"
#include "ScopedVariable.h"
#include "TempTree.h"

namespace {

using namespace std::chrono_literals;
using platform::IdleService;
using platform::SessionBusInhibitor;

// What names the request in an event: the text after "handle=" or "cookie=".
std::string RequestName(const std::string& event)
{
    // The keys are tried in order and the first one found wins. The name runs to the next space,
    // or to the end of the text when there is none: "screensaver UnInhibit cookie=7" gives "7".
    for (const char* key : {"handle=", "cookie="}) {
        const std::size_t at = event.find(key);
        if (at != std::string::npos) {
            const std::size_t start = at + std::string(key).size();
            return event.substr(start, event.find(' ', start) - start);
        }
    }
    return "(none)";
}

// One case: the services started on the bus, the one expected to hold the request, and prefixes of
// the two events it should record.
struct TakenCase {
    const char* name;
    std::vector<std::string> services;
    IdleService takenBy;
    const char* inhibitEvent;  // how the stand-in records the request
    const char* releaseEvent;  // and its end
};

class TakenBy : public ::testing::TestWithParam<TakenCase> {
protected:
    // The bus is a fixture member, so it exists before the test body starts the services and
    // outlasts them.
    PrivateSessionBus bus;
};

TEST_P(TakenBy, TheFirstServiceThatAnswersHoldsTheRequestUntilItIsReleased)
{
    ASSERT_TRUE(bus.Running());
    IdleServices services(GetParam().services);
    ASSERT_TRUE(services.Running()) << services.ReadyLine();
    SessionBusInhibitor inhibitor("lodestrel-test", "抽出中", 300ms);

    ASSERT_TRUE(inhibitor.Inhibit());
    EXPECT_EQ(inhibitor.Service(), GetParam().takenBy);
    // Exactly one event means only the service that took the request recorded anything. In the
    // portal case, the screensaver service saw nothing.
    ASSERT_EQ(services.Events().size(), 1u);
    const std::string inhibit = services.Events().front();
    EXPECT_TRUE(inhibit.starts_with(GetParam().inhibitEvent)) << inhibit;
    EXPECT_EQ(services.Held(), 1);

    inhibitor.Release();
    EXPECT_EQ(inhibitor.Service(), IdleService::None);
    ASSERT_EQ(services.Events().size(), 2u);
    const std::string release = services.Events().back();
    EXPECT_TRUE(release.starts_with(GetParam().releaseEvent)) << release;
    // The release must carry the same handle or cookie that the inhibit returned.
    EXPECT_EQ(RequestName(release), RequestName(inhibit));
    EXPECT_EQ(services.Held(), 0);
}

// Each case's name field becomes the test name.
INSTANTIATE_TEST_SUITE_P(
    Services, TakenBy,
    ::testing::Values(
        TakenCase{"PortalBeforeScreenSaver", {"portal", "screensaver"}, IdleService::Portal,
                  "portal Inhibit flags=8 reason=抽出中 handle=/org/freedesktop/portal/desktop/request/",
                  "portal Close handle="},
        TakenCase{"ScreenSaverWithoutPortal", {"screensaver"}, IdleService::ScreenSaver,
                  "screensaver Inhibit application=lodestrel-test reason=抽出中 cookie=",
                  "screensaver UnInhibit cookie="},
        TakenCase{"ScreenSaverAfterAPortalThatNeverAnswers", {"silent-portal", "screensaver"},
                  IdleService::ScreenSaver, "screensaver Inhibit application=lodestrel-test reason=抽出中 cookie=",
                  "screensaver UnInhibit cookie="}),
    [](const ::testing::TestParamInfo<TakenCase>& info) { return std::string(info.param.name); });

struct UnansweredCase {
    const char* name;
    std::vector<std::string> services;
};

class Unanswered : public ::testing::TestWithParam<UnansweredCase> {};

TEST_P(Unanswered, NothingIsTakenAndNothingHeld)
{
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.Running());
    IdleServices services(GetParam().services);
    ASSERT_TRUE(services.Running()) << services.ReadyLine();
    SessionBusInhibitor inhibitor("lodestrel-test", "抽出中", 300ms);
    // With no service, or none that answers, Inhibit reports false. Release after that sends
    // nothing, which the zero event count shows.
    EXPECT_FALSE(inhibitor.Inhibit());
    EXPECT_EQ(inhibitor.Service(), IdleService::None);
    EXPECT_EQ(services.Held(), 0);
    inhibitor.Release();
    EXPECT_EQ(services.Events().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Services, Unanswered,
                         ::testing::Values(UnansweredCase{"NoService", {}},
                                           UnansweredCase{"ServicesThatNeverAnswer",
                                                          {"silent-portal", "silent-screensaver"}}),
                         [](const ::testing::TestParamInfo<UnansweredCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(SessionBusInhibitor, WithoutASessionBusTakesNothing)
{
    // Points the bus address at NoBusAddress; ScopedVariable puts the old value back when the test
    // ends.
    ScopedVariable address("DBUS_SESSION_BUS_ADDRESS", PrivateSessionBus::NoBusAddress());
    SessionBusInhibitor inhibitor("lodestrel-test", "抽出中");
    EXPECT_FALSE(inhibitor.Inhibit());
    EXPECT_EQ(inhibitor.Service(), IdleService::None);
}

// Without DBUS_SESSION_BUS_ADDRESS, the user's bus is the socket "bus" in
// XDG_RUNTIME_DIR, where a session manager puts it; no bus is started when
// there is none.
TEST(SessionBusInhibitor, FindsTheUsersBusInTheRuntimeFolder)
{
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.Running());
    IdleServices services({"screensaver"});
    ASSERT_TRUE(services.Running()) << services.ReadyLine();
    const std::string prefix = "unix:path=";
    ASSERT_TRUE(bus.Address().starts_with(prefix)) << bus.Address();
    // From "unix:path=/run/x,guid=…" this takes "/run/x". With no comma, find gives npos and
    // substr takes the rest of the string.
    const std::string socket = bus.Address().substr(prefix.size(), bus.Address().find(',') - prefix.size());
    TempTree runtime;
    std::filesystem::create_symlink(socket, runtime.Path("bus"));
    // Unsets the address, so the only way left to find the bus is the runtime folder.
    ScopedVariable unnamed("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    {
        // An empty runtime folder has no socket, so Inhibit must fail without starting a bus. The
        // inner scope restores XDG_RUNTIME_DIR before the folder that holds the link is set.
        TempTree empty;
        ScopedVariable folder("XDG_RUNTIME_DIR", empty.Root().string());
        SessionBusInhibitor inhibitor("lodestrel-test", "抽出中");
        EXPECT_FALSE(inhibitor.Inhibit());
    }
    ScopedVariable folder("XDG_RUNTIME_DIR", runtime.Root().string());
    SessionBusInhibitor inhibitor("lodestrel-test", "抽出中");
    EXPECT_TRUE(inhibitor.Inhibit());
    // Held counts the request the screensaver service took over the bus found through the link.
    EXPECT_EQ(services.Held(), 1);
}

}  // namespace
