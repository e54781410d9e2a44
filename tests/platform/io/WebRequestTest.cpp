/*
 * Runs web requests against a local server that can be told to misbehave, and against local files,
 * and checks their result, error, byte counts and what is left on disk. Tests start a request with
 * Get or Download and then run the runtime's frames by hand until it ends. A download grows in a
 * .part file beside its destination, is checked there and then takes its place; a cut one may
 * leave the part and a validator, from which a retry to the same destination resumes. A fault set
 * on the server is taken back before the retry.
 */
#include "io/WebRequests.h"

#include "core/Log.h"
#include "io/SongHost.h"
#include "scene/Runtime.h"
#include "support/HttpFaultServer.h"
#include "support/TempAssets.h"
#include "support/TestCertificate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

namespace fs = std::filesystem;
using platform::WebError;
using platform::WebRequest;
using platform::WebRequests;
using platform::WebResult;
using testing_support::HttpFaultServer;
using Fault = HttpFaultServer::Fault;

// A file that cannot be opened reads as an empty string, so a comparison with a non-empty body
// fails.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Settings that give up on a stalled body within a second, so the slow cases stay quick.
platform::WebRequestSettings Impatient() {
    platform::WebRequestSettings settings;
    settings.connectTimeoutSeconds = 5;
    settings.lowSpeedBytesPerSecond = 1000;
    settings.lowSpeedSeconds = 1;
    return settings;
}

class WebRequestTest : public ::testing::Test {
protected:
    // The service belongs to the runtime, which is declared before this reference and so exists
    // when it is bound.
    WebRequestTest() : web(runtime.Extension<WebRequests>()) {}

    // Runs frames until the request ends (at most 20 s of real time); counts its `done` events.
    void RunUntilDone(const std::shared_ptr<WebRequest>& request) {
        // The subscription is made before the first frame run here, so the end is not missed.
        // doneEvents adds up across calls; a test that counts the events of a second request sets
        // it to zero in between.
        request->done.Subscribe([this](WebRequest&) {
            ++doneEvents;
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
        });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!request->IsDone() && std::chrono::steady_clock::now() < deadline) {
            runtime.RunFrame(1.0 / 60.0);
            // Transfers need real time, which the simulated frame step does not give.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A failed ASSERT leaves only this helper; the calling test goes on to its own checks.
        ASSERT_TRUE(request->IsDone()) << request->Url() << " did not end";
        runtime.RunFrame(1.0 / 60.0);  // a later frame raises nothing more
    }
    fs::path Destination(const char* name = "song_0.mp3") const { return folder.Root() / "cache" / name; }
    // What is left beside the destination: the file itself, its part, the part's validator.
    std::vector<std::string> Left(const fs::path& destination) const {
        // Names come in the order file, part, validator, so a finished download compares equal to
        // a list holding just its file name.
        std::vector<std::string> left;
        for (const char* suffix : {"", ".part", ".part.validator"}) {
            if (fs::exists(destination.string() + suffix)) left.push_back(destination.filename().string() + suffix);
        }
        return left;
    }

    // The server outlives the runtime, whose web requests close their connections to it as they go.
    HttpFaultServer server;
    testing_support::TempAssets folder;
    platform::LogCapture log;
    platform::Runtime runtime;
    WebRequests& web;
    int doneEvents = 0;
    std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(WebRequestTest, GetKeepsTheBodyInMemoryAndReportsProgress) {
    const std::string body = HttpFaultServer::Pattern(300000);
    server.Serve("/table.json", body);
    auto request = web.Get(server.Url("/table.json"));
    // These are read before any frame has run, so the request must be Running with no progress,
    // however fast the host answers.
    EXPECT_EQ(request->Result(), WebResult::Running);
    EXPECT_EQ(request->Progress(), 0.0f);
    RunUntilDone(request);
    EXPECT_EQ(request->Result(), WebResult::Succeeded) << request->ErrorMessage();
    EXPECT_EQ(request->Body(), body);
    EXPECT_EQ(request->HttpStatus(), 200);
    EXPECT_EQ(request->BytesReceived(), body.size());
    EXPECT_EQ(request->BytesTotal(), body.size());
    EXPECT_EQ(request->Progress(), 1.0f);
    EXPECT_TRUE(request->ErrorMessage().empty());
    EXPECT_EQ(doneEvents, 1);
    EXPECT_EQ(web.RunningCount(), 0u);
}

TEST_F(WebRequestTest, ADownloadTakesItsPlaceOnlyOnceCompleteAndChecked) {
    const std::string body = HttpFaultServer::Pattern(200000);
    server.Serve("/a/stem0.mp3", body);
    const fs::path destination = Destination();
    bool checked = false;
    auto check = [&](const fs::path& file, const WebRequest& request) {
        // The check sees the whole body under the part's name. A file found at the destination is
        // therefore one that has passed.
        checked = true;
        EXPECT_FALSE(fs::exists(destination)) << "in place before its check";
        EXPECT_EQ(file, destination.string() + ".part");
        EXPECT_EQ(ReadFile(file), body);
        EXPECT_EQ(request.BytesTotal(), body.size());
    };
    auto request = web.Download(server.Url("/a/stem0.mp3"), destination, check);
    RunUntilDone(request);
    ASSERT_EQ(request->Result(), WebResult::Succeeded) << request->ErrorMessage();
    EXPECT_TRUE(checked);
    EXPECT_EQ(ReadFile(destination), body);
    EXPECT_EQ(Left(destination), std::vector<std::string>{"song_0.mp3"});
    EXPECT_EQ(request->Destination(), destination);
    EXPECT_EQ(doneEvents, 1);
}

struct FaultCase {
    Fault fault;
    WebError error;
    long status;
    bool resumes;  // the retry goes on from what the failed download wrote
    // A reset may reach the client before the bytes sent ahead of it, which are then lost: the retry
    // resumes only when some arrived.
    bool mayLoseBody = false;
};

std::string FaultName(const ::testing::TestParamInfo<FaultCase>& info) {
    // Indexed by the numeric value of Fault, so the entries must keep the order of that enum. None
    // holds its slot although no case uses it.
    static const char* const kNames[] = {"None", "NotFound", "ServerError", "Truncated", "Reset", "Throttled"};
    return kNames[static_cast<int>(info.param.fault)];
}

class WebRequestFaultTest : public WebRequestTest, public ::testing::WithParamInterface<FaultCase> {};

// A failed download and its retry share one destination. The first must end in one event and a
// logged warning with no file in place; the retry must complete with a single request to the
// server, resumed where the case allows it.
TEST_P(WebRequestFaultTest, EachFaultEndsInOneErrorAndARetryCompletes) {
    const FaultCase c = GetParam();
    const std::string body = HttpFaultServer::Pattern(120000);
    server.Serve("/stem.mp3", body, "\"v1\"");
    server.SetFault(c.fault);
    const fs::path destination = Destination();

    auto failed = web.Download(server.Url("/stem.mp3"), destination, {}, Impatient());
    RunUntilDone(failed);
    EXPECT_EQ(failed->Result(), WebResult::Failed);
    EXPECT_EQ(failed->Error(), c.error) << failed->ErrorMessage();
    EXPECT_EQ(failed->HttpStatus(), c.status);
    EXPECT_NE(failed->ErrorMessage().find(server.Url("/stem.mp3")), std::string::npos) << failed->ErrorMessage();
    EXPECT_EQ(doneEvents, 1);
    EXPECT_FALSE(fs::exists(destination));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "/stem.mp3"));
    // The byte count of the failed download is the offset from which the retry must go on. After a
    // reset that lost everything it is 0, and the retry is then held to the rules of a fresh
    // download.
    const std::uint64_t written = failed->BytesReceived();
    const bool resumes = c.resumes && !(c.mayLoseBody && written == 0);
    if (resumes) {
        EXPECT_GT(written, 0u);
        EXPECT_LT(written, body.size());
    }

    server.SetFault(Fault::None);
    // Clearing the record leaves just the retry's request in it, which is why seen must hold
    // exactly one entry.
    server.ClearRequests();
    doneEvents = 0;
    auto retry = web.Download(server.Url("/stem.mp3"), destination, {}, Impatient());
    RunUntilDone(retry);
    ASSERT_EQ(retry->Result(), WebResult::Succeeded) << retry->ErrorMessage();
    EXPECT_EQ(ReadFile(destination), body);
    EXPECT_EQ(Left(destination), std::vector<std::string>{"song_0.mp3"});
    EXPECT_EQ(doneEvents, 1);
    const auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    if (resumes) {
        EXPECT_EQ(retry->ResumedFrom(), written);
        // With 50000 bytes written the range would be bytes=50000-, left open so that the rest of
        // the file follows. If-Range carries the validator kept from the first download, and
        // status 206 shows that only the remainder was sent.
        EXPECT_EQ(seen[0].range, "bytes=" + std::to_string(written) + "-");
        EXPECT_EQ(seen[0].ifRange, "\"v1\"");
        EXPECT_EQ(retry->HttpStatus(), 206);
    } else {
        EXPECT_EQ(retry->ResumedFrom(), 0u);
        EXPECT_EQ(seen[0].range, "");
    }
}

// Truncated, Reset and Throttled keep status 200 because the answer's headers came before the body
// broke off, and what arrived can be resumed. After a 404 or 500 there is no part of the song to
// go on from. Throttled ends through the one-second limit in Impatient.
INSTANTIATE_TEST_SUITE_P(Faults, WebRequestFaultTest,
                         ::testing::Values(FaultCase{Fault::NotFound, WebError::Http, 404, false},
                                           FaultCase{Fault::ServerError, WebError::Http, 500, false},
                                           FaultCase{Fault::Truncated, WebError::Truncated, 200, true},
                                           FaultCase{Fault::Reset, WebError::Network, 200, true, true},
                                           FaultCase{Fault::Throttled, WebError::TimedOut, 200, true}),
                         FaultName);

TEST_F(WebRequestTest, AResumeOfAChangedFileStartsOverWithTheNewBody) {
    // Both versions are 90000 bytes long, so the length cannot show the change; the validator has
    // to.
    server.Serve("/stem.mp3", HttpFaultServer::Pattern(90000, 1), "\"v1\"");
    server.SetFault(Fault::Truncated);
    const fs::path destination = Destination();
    auto cut = web.Download(server.Url("/stem.mp3"), destination, {}, Impatient());
    RunUntilDone(cut);
    ASSERT_EQ(cut->Error(), WebError::Truncated);

    // The host now has another version of the file: the old bytes must not be joined to it.
    const std::string changed = HttpFaultServer::Pattern(90000, 2);
    server.Serve("/stem.mp3", changed, "\"v2\"");
    server.SetFault(Fault::None);
    server.ClearRequests();
    auto retry = web.Download(server.Url("/stem.mp3"), destination, {}, Impatient());
    RunUntilDone(retry);
    ASSERT_EQ(retry->Result(), WebResult::Succeeded) << retry->ErrorMessage();
    // The retry offers the old validator, which no longer matches, so the server answers 200 with
    // the whole file. The client must then drop its part instead of appending to it, and
    // ResumedFrom reports 0.
    EXPECT_EQ(server.Requests().at(0).ifRange, "\"v1\"");
    EXPECT_EQ(retry->HttpStatus(), 200);
    EXPECT_EQ(retry->ResumedFrom(), 0u);
    EXPECT_EQ(ReadFile(destination), changed);
}

TEST_F(WebRequestTest, WithoutAValidatorACutDownloadIsNotResumed) {
    const std::string body = HttpFaultServer::Pattern(90000);
    server.Serve("/stem.mp3", body, "");
    server.SetFault(Fault::Truncated);
    const fs::path destination = Destination();
    auto cut = web.Download(server.Url("/stem.mp3"), destination, {}, Impatient());
    RunUntilDone(cut);
    ASSERT_EQ(cut->Error(), WebError::Truncated);
    // Without a validator nothing could later prove that the host's file is still the same, so the
    // part is removed as the request fails.
    EXPECT_TRUE(Left(destination).empty());

    server.SetFault(Fault::None);
    server.ClearRequests();
    auto retry = web.Download(server.Url("/stem.mp3"), destination, {}, Impatient());
    RunUntilDone(retry);
    ASSERT_TRUE(retry->Succeeded()) << retry->ErrorMessage();
    EXPECT_EQ(server.Requests().at(0).range, "");
    EXPECT_EQ(ReadFile(destination), body);
}

TEST_F(WebRequestTest, AFileThatFailsItsCheckIsRemovedAndTheRetryStartsAfresh) {
    const std::string body = HttpFaultServer::Pattern(50000);
    server.Serve("/stem.mp3", body);
    const fs::path destination = Destination();
    // A check refuses a file by throwing. The exception does not reach the frame loop; its text
    // becomes part of the request's error message, under WebError::Check.
    auto reject = [](const fs::path&, const WebRequest&) { throw std::runtime_error("it does not decode"); };
    auto rejected = web.Download(server.Url("/stem.mp3"), destination, reject);
    RunUntilDone(rejected);
    EXPECT_EQ(rejected->Error(), WebError::Check);
    EXPECT_NE(rejected->ErrorMessage().find("it does not decode"), std::string::npos);
    // A cut transfer keeps its part, but these bytes are complete and rejected, so there is
    // nothing to resume. The part and its validator go as well.
    EXPECT_TRUE(Left(destination).empty());
    EXPECT_EQ(doneEvents, 1);

    server.ClearRequests();
    auto retry = web.Download(server.Url("/stem.mp3"), destination);
    RunUntilDone(retry);
    ASSERT_TRUE(retry->Succeeded()) << retry->ErrorMessage();
    EXPECT_EQ(server.Requests().at(0).range, "");
    EXPECT_EQ(ReadFile(destination), body);
}

TEST_F(WebRequestTest, CancelEndsAtOnceWithoutAnEventAndKeepsThePartForLater) {
    const std::string body = HttpFaultServer::Pattern(20000);
    server.Serve("/stem.mp3", body);
    server.SetFault(Fault::Throttled);
    const fs::path destination = Destination();
    auto request = web.Download(server.Url("/stem.mp3"), destination);
    // RunUntilDone would wait for the end, so frames are run here just until the first bytes
    // arrive, while the throttled body is still incomplete.
    request->done.Subscribe([this](WebRequest&) { ++doneEvents; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (request->BytesReceived() == 0 && std::chrono::steady_clock::now() < deadline) {
        runtime.RunFrame(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_GT(request->BytesReceived(), 0u);
    EXPECT_EQ(request->BytesTotal(), body.size());
    EXPECT_GT(request->Progress(), 0.0f);
    EXPECT_LT(request->Progress(), 1.0f);
    request->Cancel();
    // Cancel takes effect inside the call: the result and the running count change before another
    // frame runs. The frame that follows shows that no done event was merely delayed, and the
    // absent warning shows that a cancel is not reported as a failure.
    EXPECT_EQ(request->Result(), WebResult::Cancelled);
    EXPECT_EQ(request->Error(), WebError::Cancelled);
    EXPECT_EQ(web.RunningCount(), 0u);
    runtime.RunFrame(1.0 / 60.0);
    EXPECT_EQ(doneEvents, 0);
    EXPECT_FALSE(fs::exists(destination));
    EXPECT_TRUE(fs::exists(destination.string() + ".part"));
    EXPECT_FALSE(log.Contains(platform::LogLevel::Warning, "stem.mp3"));
}

TEST_F(WebRequestTest, DroppingTheLastHoldOnARunningRequestCancelsIt) {
    server.Serve("/stem.mp3", HttpFaultServer::Pattern(20000));
    server.SetFault(Fault::Throttled);
    auto request = web.Download(server.Url("/stem.mp3"), Destination());
    runtime.RunFrame(1.0 / 60.0);
    EXPECT_EQ(web.RunningCount(), 1u);
    // The destination is taken while it runs.
    EXPECT_THROW(web.Download(server.Url("/stem.mp3"), Destination()), std::logic_error);
    // This drops the last shared_ptr, so the request must be cancelled and its destination freed
    // at once: the Download below succeeds with no frame in between.
    request.reset();
    EXPECT_EQ(web.RunningCount(), 0u);
    EXPECT_NO_THROW(web.Download(server.Url("/stem.mp3"), Destination())->Cancel());
}

// A transfer that ended in the last frame is closed and moved into place in this one; dropped before
// that (its routine stopped as a song's load starts over), it still gives way to a new download of
// its file, which then replaces it.
TEST_F(WebRequestTest, ADroppedRequestWhoseTransferHasEndedGivesWayToANewDownloadOfItsFile) {
    const std::string body = HttpFaultServer::Pattern(3000);
    const fs::path source = folder.Root() / "host" / "stem0.mp3";
    fs::create_directories(source.parent_path());
    std::ofstream(source, std::ios::binary) << body;
    const std::string url = "file://" + source.string();
    auto first = web.Download(url, Destination());
    // One frame is enough to read the 3000 bytes, yet the request is not done until the next. The
    // drop below falls into that gap.
    runtime.RunFrame(1.0 / 60.0);
    ASSERT_FALSE(first->IsDone()) << "announced in the next frame";
    first.reset();
    std::shared_ptr<WebRequest> second;
    ASSERT_NO_THROW(second = web.Download(url, Destination()));
    RunUntilDone(second);
    ASSERT_TRUE(second->Succeeded()) << second->ErrorMessage();
    EXPECT_EQ(ReadFile(Destination()), body);
    EXPECT_EQ(Left(Destination()), std::vector<std::string>{"song_0.mp3"});
}

TEST_F(WebRequestTest, TheSizeCapHoldsForAnnouncedAndUnannouncedBodies) {
    server.Serve("/big", HttpFaultServer::Pattern(100000));
    platform::WebRequestSettings settings;
    // The cap of 30000 lies under the 100000 bytes served. With a length the excess can be known
    // from the headers; a chunked body announces none, so the cap has to be held against the bytes
    // as they arrive.
    settings.maxBytes = 30000;
    for (bool chunked : {false, true}) {
        SCOPED_TRACE(chunked ? "chunked" : "with a length");
        server.SetChunked(chunked);
        auto request = web.Get(server.Url("/big"), settings);
        RunUntilDone(request);
        EXPECT_EQ(request->Error(), WebError::TooLarge) << request->ErrorMessage();
        EXPECT_LE(request->Body().size(), settings.maxBytes);
        auto download = web.Download(server.Url("/big"), Destination(), {}, settings);
        RunUntilDone(download);
        EXPECT_EQ(download->Error(), WebError::TooLarge) << download->ErrorMessage();
        // No part is kept, since a retry under the same cap could not finish either. It also gives
        // the second round a clean destination.
        EXPECT_TRUE(Left(Destination()).empty());
    }
}

TEST_F(WebRequestTest, AnUnreachableHostFailsToConnect) {
    int port = 0;
    {
        HttpFaultServer gone;  // a port that was just free and is closed again
        // The port is read while the server lives. Once the block ends the server is gone, and
        // connecting to that port must fail.
        port = gone.Port();
    }
    auto request = web.Get("http://127.0.0.1:" + std::to_string(port) + "/x", Impatient());
    RunUntilDone(request);
    EXPECT_EQ(request->Error(), WebError::Connect) << request->ErrorMessage();
    EXPECT_EQ(doneEvents, 1);
}

TEST_F(WebRequestTest, FileAddressesAreReadLikeAnyOther) {
    const std::string body = HttpFaultServer::Pattern(70000);
    const fs::path source = folder.Root() / "host folder" / "song 1" / "stem0.mp3";
    fs::create_directories(source.parent_path());
    std::ofstream(source, std::ios::binary) << body;
    // FileAddress encodes the space in "host folder" itself, while Resolve takes a link that is
    // already encoded, so song%201 names the folder "song 1" on disk.
    platform::SongHost::SetBaseAddress(platform::SongHost::FileAddress(folder.Root() / "host folder"));
    const std::string url = platform::SongHost::Resolve("song%201/stem0.mp3");

    auto memory = web.Get(url);
    RunUntilDone(memory);
    ASSERT_TRUE(memory->Succeeded()) << memory->ErrorMessage();
    EXPECT_EQ(memory->Body(), body);
    EXPECT_EQ(memory->BytesTotal(), body.size());

    auto download = web.Download(url, Destination());
    RunUntilDone(download);
    ASSERT_TRUE(download->Succeeded()) << download->ErrorMessage();
    EXPECT_EQ(ReadFile(Destination()), body);

    // A missing source is found out when the request runs, not at the call, so it ends as a failed
    // request and leaves neither file nor part.
    auto missing = web.Download(platform::SongHost::Resolve("song%201/stem9.mp3"), Destination("missing.mp3"));
    RunUntilDone(missing);
    EXPECT_EQ(missing->Result(), WebResult::Failed);
    EXPECT_TRUE(Left(Destination("missing.mp3")).empty());
}

TEST_F(WebRequestTest, EachFrameTakesAtMostItsShareOfTheBody) {
    const std::string body = HttpFaultServer::Pattern(100000);
    const fs::path source = folder.Root() / "stem.mp3";
    std::ofstream(source, std::ios::binary) << body;
    server.Serve("/stem.mp3", body);
    platform::WebRequestSettings settings;
    settings.bytesPerFrame = 16384;
    for (const std::string& url : {platform::SongHost::FileAddress(folder.Root()) + "stem.mp3", server.Url("/stem.mp3")}) {
        SCOPED_TRACE(url);
        auto request = web.Download(url, Destination(), {}, settings);
        std::uint64_t before = 0;
        int frames = 0;
        // The frames are run here and not through RunUntilDone so that the gain of each one can be
        // measured. The difference is unsigned: a count that went down would wrap to a huge value
        // and fail the check.
        while (!request->IsDone() && frames < 2000) {
            runtime.RunFrame(1.0 / 60.0);
            ++frames;
            EXPECT_LE(request->BytesReceived() - before, settings.bytesPerFrame);
            before = request->BytesReceived();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(request->Succeeded()) << request->ErrorMessage();
        // Six frames carry at most 6 * 16384 = 98304 bytes, so a seventh is needed for the last
        // 1696.
        EXPECT_GE(frames, 7);  // 100000 bytes at 16384 a frame, and the frame that finishes it
        EXPECT_EQ(ReadFile(Destination()), body);
        // Both addresses download to the same destination; removing the file makes the second
        // round prove its own result.
        fs::remove(Destination());
    }
}

TEST_F(WebRequestTest, AFileAddressMustNameALocalRegularFileWithinTheCap) {
    EXPECT_EQ(platform::FileAddressPath("file:///a/b%20c.mp3"), "/a/b c.mp3");
    EXPECT_EQ(platform::FileAddressPath("FILE://localhost/a/b"), "/a/b");
    // Refused are a host other than localhost, an escaped NUL, which would cut the path short in C
    // calls, and an escape with a digit missing.
    for (const char* url : {"file://host/a", "file://a", "file:///a%00b", "file:///a%2"}) {
        SCOPED_TRACE(url);
        EXPECT_THROW(platform::FileAddressPath(url), std::invalid_argument);
        EXPECT_THROW(web.Get(url), std::invalid_argument);
    }
    EXPECT_THROW(platform::FileAddressPath("http://host/a"), std::invalid_argument);
    // A folder has a well-formed address, so the call accepts it, and the failure comes through
    // the request as WebError::Network.
    auto folderRequest = web.Get(platform::SongHost::FileAddress(folder.Root()));
    RunUntilDone(folderRequest);
    EXPECT_EQ(folderRequest->Error(), WebError::Network) << folderRequest->ErrorMessage();

    const fs::path big = folder.Root() / "big.mp3";
    std::ofstream(big, std::ios::binary) << HttpFaultServer::Pattern(5000);
    platform::WebRequestSettings settings;
    // The cap is one byte under the file's 5000, so a limit that let even a single byte too many
    // through would show.
    settings.maxBytes = 4999;
    auto tooBig = web.Download(platform::SongHost::FileAddress(folder.Root()) + "big.mp3", Destination(), {}, settings);
    RunUntilDone(tooBig);
    EXPECT_EQ(tooBig->Error(), WebError::TooLarge) << tooBig->ErrorMessage();
    EXPECT_TRUE(Left(Destination()).empty());
}

// Bad addresses and an empty destination throw from the call itself, so the caller gets no request
// and has no done event to wait for.
TEST_F(WebRequestTest, OnlyHttpHttpsAndFileAddressesAreTaken) {
    for (const char* url : {"", "ftp://127.0.0.1/x", "gopher://a/b", "127.0.0.1/x", "http://a b/c", "file:///a\n"}) {
        SCOPED_TRACE(url);
        EXPECT_THROW(web.Get(url), std::invalid_argument);
        EXPECT_THROW(web.Download(url, Destination()), std::invalid_argument);
    }
    EXPECT_THROW(web.Download(server.Url("/x"), fs::path()), std::invalid_argument);
}

TEST_F(WebRequestTest, ARedirectCannotLeadToAFile) {
    const fs::path secret = folder.Root() / "secret.txt";
    std::ofstream(secret) << "secret";
    // The address handed to Download is http, so it passes the test made at the call. The file
    // scheme turns up only in the redirect and has to be refused there.
    server.Redirect("/stem.mp3", "file://" + secret.string());
    auto request = web.Download(server.Url("/stem.mp3"), Destination());
    RunUntilDone(request);
    EXPECT_EQ(request->Result(), WebResult::Failed);
    EXPECT_TRUE(Left(Destination()).empty());
    EXPECT_EQ(request->Body(), "");
}

TEST_F(WebRequestTest, OnlyASuccessfulAnswerIsTaken) {
    // 204 is a success without a body and gives an empty file. The other three lie below 400 and
    // still bring no song, so looking for codes from 400 up would not be enough to reject them.
    for (int status : {204, 302, 304, 307}) {
        SCOPED_TRACE(status);
        server.Answer("/stem.mp3", status);
        auto memory = web.Get(server.Url("/stem.mp3"));
        RunUntilDone(memory);
        auto download = web.Download(server.Url("/stem.mp3"), Destination());
        RunUntilDone(download);
        if (status == 204) {  // a success with nothing in it
            EXPECT_TRUE(memory->Succeeded()) << memory->ErrorMessage();
            EXPECT_TRUE(download->Succeeded()) << download->ErrorMessage();
            EXPECT_EQ(fs::file_size(Destination()), 0u);
            // The file is removed so that the next status starts with nothing in place, as the
            // last check of the loop requires.
            fs::remove(Destination());
            continue;
        }
        EXPECT_EQ(memory->Error(), WebError::Http) << memory->ErrorMessage();
        EXPECT_EQ(memory->HttpStatus(), status);
        EXPECT_EQ(memory->Body(), "");
        EXPECT_EQ(download->Error(), WebError::Http) << download->ErrorMessage();
        EXPECT_TRUE(Left(Destination()).empty());
    }
}

TEST_F(WebRequestTest, ARoutineWaitingForARequestResumesInTheFrameItEnds) {
    server.Serve("/x", "body");
    auto request = web.Get(server.Url("/x"));
    // The -1 marks an event that has not happened. The later test for at least 0 keeps two
    // untouched values from passing as equal frames.
    long long doneFrame = -1, resumedFrame = -1;
    request->done.Subscribe([&](WebRequest&) { doneFrame = platform::Time::FrameCount(); });
    // The request and the result are passed as parameters because a coroutine keeps its parameters
    // in its own frame, while captures would be lost with the temporary lambda. The shared_ptr is
    // copied there; resumed stays a reference to the local variable.
    runtime.StartRoutine([](std::shared_ptr<WebRequest> request, long long& resumed) -> platform::Routine {
        co_await platform::WaitFor(request);
        resumed = platform::Time::FrameCount();
    }(request, resumedFrame));
    RunUntilDone(request);
    EXPECT_GE(doneFrame, 0);
    EXPECT_EQ(resumedFrame, doneFrame);
}

TEST_F(WebRequestTest, HttpsIsVerifiedAgainstTheTrustedCertificates) {
    testing_support::TestCertificate certificate(folder.Root());
    httplib::SSLServer secure(certificate.certificate.c_str(), certificate.key.c_str());
    secure.set_keep_alive_max_count(1);  // closes each connection after its answer, so it stops at once
    secure.Get("/x", [](const httplib::Request&, httplib::Response& response) { response.set_content("secret body", "text/plain"); });
    const int port = secure.bind_to_any_port("127.0.0.1");
    // The port is bound before the thread starts, so it is already known here. listen_after_bind
    // then blocks that thread until stop is called.
    std::thread thread([&secure] { secure.listen_after_bind(); });
    while (!secure.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::string url = "https://127.0.0.1:" + std::to_string(port) + "/x";

    platform::WebRequestSettings trusting = Impatient();
    // This request names the server's certificate as its trust file. The second one goes to the
    // same URL without it, so the only difference is trust, and it must fail with no body taken.
    trusting.caFile = certificate.certificate;
    auto trusted = web.Get(url, trusting);
    RunUntilDone(trusted);
    EXPECT_TRUE(trusted->Succeeded()) << trusted->ErrorMessage();
    EXPECT_EQ(trusted->Body(), "secret body");

    auto untrusted = web.Get(url, Impatient());  // the system's certificates do not know this one
    RunUntilDone(untrusted);
    EXPECT_EQ(untrusted->Result(), WebResult::Failed);
    EXPECT_EQ(untrusted->Body(), "");

    // stop makes the listening call return. Without it join would wait for ever, and a thread
    // destroyed unjoined would terminate the process.
    secure.stop();
    thread.join();
}

TEST_F(WebRequestTest, RequestsOutliveTheirServiceAsCancelled) {
    server.Serve("/stem.mp3", HttpFaultServer::Pattern(20000));
    server.SetFault(Fault::Throttled);
    std::shared_ptr<WebRequest> request;
    {
        // This runtime ends with the block while the throttled transfer is unfinished, and the
        // request is cancelled with it. The shared_ptr keeps the request object alive, and the
        // last Cancel shows that a second cancel works after the service is gone.
        platform::Runtime other;
        request = other.Extension<WebRequests>().Download(server.Url("/stem.mp3"), Destination());
        other.RunFrame(1.0 / 60.0);
    }
    EXPECT_EQ(request->Result(), WebResult::Cancelled);
    request->Cancel();
}

}  // namespace
