// The running copy's lock and socket: where they go, who becomes the running
// copy, what a later start hands over, and the command lines that arrive in
// pieces, too long, or not at all.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/posix/running_copy_socket.h"

namespace {

using namespace std::chrono_literals;

// Each test gets a fresh temporary directory as XDG_RUNTIME_DIR, so that lock and socket paths
// land there.
class RunningCopySocketTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid());
        // Mode 0700 keeps the directory from being passed over, as it would be if others could
        // enter it.
        chmod(runtime.path().toUtf8().constData(), 0700);
        setenv("XDG_RUNTIME_DIR", runtime.path().toUtf8().constData(), 1);
    }
    // Unset so that the variable does not carry over into other tests.
    void TearDown() override { unsetenv("XDG_RUNTIME_DIR"); }

    // RunningCopyPlaceFor reports a failure through `problem`. The default place lets the test
    // carry on after the EXPECT fails.
    RunningCopyPlace Place(const char* session)
    {
        std::string problem;
        const std::optional<RunningCopyPlace> place = RunningCopyPlaceFor(session, problem);
        EXPECT_TRUE(place) << problem;
        return place.value_or(RunningCopyPlace{});
    }

    QTemporaryDir runtime;
};

TEST_F(RunningCopySocketTest, EachDisplayIsASessionOfItsOwnInTheRuntimeDirectory)
{
    const std::string directory = runtime.path().toStdString();
    // Expected names: ":0" becomes "_0", ".1" is dropped, and slashes and colons become
    // underscores.
    EXPECT_EQ(Place(":0").socketPath, directory + "/qlookup-_0.socket");
    EXPECT_EQ(Place(":0.1").lockPath, directory + "/qlookup-_0.lock") << "a screen of the same display";
    EXPECT_NE(Place(":1").socketPath, Place(":0").socketPath);
    EXPECT_EQ(Place("../x/:0").socketPath, directory + "/qlookup-.._x__0.socket") << "no way out of the directory";
    EXPECT_EQ(Place("").socketPath, directory + "/qlookup-default.socket");
}

TEST_F(RunningCopySocketTest, ARuntimeDirectoryOthersCanEnterIsPassedOver)
{
    chmod(runtime.path().toUtf8().constData(), 0755);
    const RunningCopyPlace place = Place(":0");
    const std::string fallback = "/tmp/qlookup-" + std::to_string(getuid());
    // Checks that the socket path begins with the per-user fallback directory.
    EXPECT_EQ(place.socketPath.rfind(fallback + "/", 0), 0u) << place.socketPath;
    struct stat status {};
    ASSERT_EQ(lstat(fallback.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST_F(RunningCopySocketTest, TheFirstClaimRunsALaterOneWaitsForAnAnswerAndAStaleSocketIsReplaced)
{
    const RunningCopyPlace place = Place(":0");
    std::string problem;
    // Before any claim there is nobody to hand the command to.
    EXPECT_EQ(HandCommandToRunningCopy(place, "show", 1s), HandOver::NoListener);

    std::unique_ptr<RunningCopySocket> running = RunningCopySocket::Claim(place, problem);
    ASSERT_NE(running, nullptr) << problem;
    EXPECT_EQ(RunningCopySocket::Claim(place, problem), nullptr) << "the lock is held";
    // A claim that loses to a held lock returns null without setting a problem.
    EXPECT_TRUE(problem.empty()) << problem;
    // Nobody accepts: the later start gives up once its patience is over.
    EXPECT_EQ(HandCommandToRunningCopy(place, "show", 100ms), HandOver::NoAnswer);

    // A copy that ends leaves its lock file; a crashed one also its socket.
    running.reset();
    // Binding and then closing without unlinking leaves a socket file behind, as a crashed copy
    // would; Claim must replace it.
    const int leftOver = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", place.socketPath.c_str());
    ASSERT_EQ(bind(leftOver, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(leftOver);
    running = RunningCopySocket::Claim(place, problem);
    ASSERT_NE(running, nullptr) << problem;
}

TEST(CommandConnectionTest, ACommandLineIsTakenHoweverItArrives)
{
    const struct {
        const char* what;
        std::vector<std::string> pieces;
        bool peerCloses;
        CommandConnection::Progress expected;
        std::string command;
    } cases[] = {
        {"whole", {"show\n"}, false, CommandConnection::Progress::Complete, "show"},
        {"in pieces", {"sh", "ow", "\n"}, false, CommandConnection::Progress::Complete, "show"},
        {"not yet whole", {"sho"}, false, CommandConnection::Progress::Waiting, ""},
        {"cut off", {"sho"}, true, CommandConnection::Progress::Broken, ""},
        {"nothing at all", {}, true, CommandConnection::Progress::Broken, ""},
        {"far too long", {std::string(100, 'x')}, false, CommandConnection::Progress::Broken, ""},
        {"unknown is still a line", {"fly\n"}, false, CommandConnection::Progress::Complete, "fly"},
    };
    for (const auto& c : cases) {
        int ends[2];
        // Nonblocking, so that ReadAvailable reports Waiting instead of blocking when no full line
        // has arrived.
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, ends), 0);
        CommandConnection connection(ends[0]);
        // The read before any writes is the only read before the close in the "nothing at all"
        // case.
        CommandConnection::Progress progress = connection.ReadAvailable();
        for (const std::string& piece : c.pieces) {
            ASSERT_EQ(write(ends[1], piece.data(), piece.size()), static_cast<ssize_t>(piece.size()));
            progress = connection.ReadAvailable();
        }
        if (c.peerCloses) {
            close(ends[1]);
            progress = connection.ReadAvailable();
        }
        EXPECT_EQ(progress, c.expected) << c.what;
        if (c.expected == CommandConnection::Progress::Complete) {
            EXPECT_EQ(connection.Command(), c.command) << c.what;
            // Acknowledge writes "ok\n" back to the peer, which is 3 bytes.
            connection.Acknowledge();
            char answer[8] = {};
            EXPECT_EQ(read(ends[1], answer, sizeof answer), 3) << c.what;
            EXPECT_STREQ(answer, "ok\n") << c.what;
        }
        // The ends of cases where the peer closes were already closed above.
        if (!c.peerCloses) {
            close(ends[1]);
        }
    }
}

} // namespace
