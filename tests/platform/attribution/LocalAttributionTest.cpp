/*
 * Drives LocalAttribution through its launch order, InitSdk, StartSdk, then SendEvent, and checks
 * both places an event can go: a line in a file and, with an endpoint set, an HTTPS post. A server
 * on the loopback address, with a certificate made for the test, records what arrives. Posts are
 * awaited with FlushPosts before counts are compared. The key belongs in the request header alone,
 * so tests search the file, a posted body and the captured log for it.
 */
#include "attribution/LocalAttribution.h"

#include "core/Log.h"
#include "io/NetworkReachability.h"
#include "support/TempAssets.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kKey = "dev-key-8f2c41";

// Parsing throws on a line that is not whole JSON, so a damaged file fails the test. The ordered
// type keeps keys as written, which lets a test compare a dump as text.
std::vector<nlohmann::ordered_json> Lines(const fs::path& file) {
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Puts every callback into one list, with a prefix for all but conversion success, so comparing
// the whole list also shows that no other callback came.
class Listener : public platform::ConversionListener {
public:
    std::vector<std::string> heard;
    void onConversionDataSuccess(const std::string& data) override { heard.push_back(data); }
    void onConversionDataFail(const std::string& error) override { heard.push_back("fail " + error); }
    void onAppOpenAttribution(const std::string& data) override { heard.push_back("open " + data); }
    void onAppOpenAttributionFailure(const std::string& error) override { heard.push_back("open fail " + error); }
};

// A self-signed certificate for 127.0.0.1, written as PEM files, and an https server that uses it.
class LocalHttpsServer {
public:
    // The certificate files must be on disk before SSLServer is built from their paths. The
    // constructor returns only once the server is running, so a test can post straight away.
    explicit LocalHttpsServer(const fs::path& folder) : _cert(folder / "cert.pem"), _key(folder / "key.pem") {
        MakeCertificate();
        _server = std::make_unique<httplib::SSLServer>(_cert.c_str(), _key.c_str());
        // Runs on the server's own threads, so the lists are filled under the mutex.
        _server->Post("/events", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(_mutex);
            bodies.push_back(request.body);
            keys.push_back(request.get_header_value("Authentication"));
            response.status = status;
        });
        // Any free port will do, which avoids clashes with other programs. Binding apart from
        // listening makes the port known before the thread starts.
        _port = _server->bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server->listen_after_bind(); });
        while (!_server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalHttpsServer() {
        // Stopping makes listen_after_bind return, which lets the join finish. A std::thread
        // destroyed while still joinable would end the process.
        _server->stop();
        _thread.join();
    }

    std::string Url() const { return "https://127.0.0.1:" + std::to_string(_port) + "/events"; }
    const fs::path& Certificate() const { return _cert; }
    // Returns a copy made under the lock, so the caller can walk through it while the server keeps
    // running.
    std::vector<std::string> Bodies() {
        std::lock_guard lock(_mutex);
        return bodies;
    }

    std::vector<std::string> bodies;
    std::vector<std::string> keys;
    int status = 200;

private:
    void MakeCertificate() {
        EVP_PKEY* key = EVP_RSA_gen(2048);
        X509* cert = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Times are offsets in seconds from now: valid from a minute ago until an hour ahead.
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer and subject are the same name, which together with signing by its own key makes
        // the certificate self-signed.
        X509_set_issuer_name(cert, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
        // The client checks the address it connects to against the alternative names, so the IP
        // entry has to match the one in Url. CA:TRUE lets the same certificate also serve as the
        // authority it is verified against.
        for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
                                  std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
            X509_add_ext(cert, extension, -1);
            // X509_add_ext stores its own copy, so this one still has to be freed.
            X509_EXTENSION_free(extension);
        }
        // Signing comes after all fields and extensions are set, because the signature covers
        // them.
        X509_sign(cert, key, EVP_sha256());
        BIO* certFile = BIO_new_file(_cert.c_str(), "w");
        PEM_write_bio_X509(certFile, cert);
        BIO_free(certFile);
        BIO* keyFile = BIO_new_file(_key.c_str(), "w");
        PEM_write_bio_PrivateKey(keyFile, key, nullptr, nullptr, 0, nullptr, nullptr);
        BIO_free(keyFile);
        X509_free(cert);
        EVP_PKEY_free(key);
    }

    fs::path _cert;
    fs::path _key;
    std::unique_ptr<httplib::SSLServer> _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
};

class LocalAttributionTest : public ::testing::Test {
protected:
    // Reachability is a process-wide setting, so it is restored even when a test that went offline
    // stops early at an assertion.
    ~LocalAttributionTest() override { platform::Network::SetReachable(true); }

    bool KeyLogged() const {
        for (const auto& message : log.Messages()) {
            if (message.text.find(kKey) != std::string::npos) return true;
        }
        return false;
    }

    testing_support::TempAssets folder;
    platform::LogCapture log;
    Listener listener;
};

TEST_F(LocalAttributionTest, EveryEventIsALineInTheDataFolderAndEventsBeforeTheStartWaitForIt) {
    platform::LocalAttribution sdk({folder.Root(), ""});
    sdk.InitSdk(kKey, "id.test", &listener);
    sdk.SendEvent("early", {{"af_count", "1"}});
    // An event sent before the start is only held, and no file may appear yet. StartSdk then
    // writes it, which is why "early" is the first line below.
    EXPECT_FALSE(fs::exists(folder.Root() / platform::LocalAttribution::kFileName));
    sdk.StartSdk();
    sdk.SendEvent("videoads_show", {{"song_name", "Tidal Rush"}, {"level", "0"}});
    auto lines = Lines(sdk.File());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "early");
    EXPECT_EQ(lines[1]["event"], "videoads_show");
    EXPECT_EQ(lines[1]["appId"], "id.test");
    EXPECT_EQ(lines[1]["values"].dump(), R"({"song_name":"Tidal Rush","level":"0"})");
    EXPECT_TRUE(lines[1]["time"].is_string());
    EXPECT_EQ(ReadAll(sdk.File()).find(kKey), std::string::npos);
    EXPECT_FALSE(KeyLogged());
    EXPECT_EQ(listener.heard, std::vector<std::string>{R"({"af_status":"Organic","is_first_launch":true})"});
}

TEST_F(LocalAttributionTest, TheNextLaunchAppendsAndIsNoLongerTheFirst) {
    {
        platform::LocalAttribution first({folder.Root(), ""});
        first.InitSdk(kKey, "id.test", &listener);
        first.StartSdk();
        first.SendEvent("af_open_session", {{"af_count", "1"}});
    }
    platform::LocalAttribution second({folder.Root(), ""});
    second.InitSdk(kKey, "id.test", &listener);
    second.StartSdk();
    second.SendEvent("af_open_session", {{"af_count", "1"}});
    EXPECT_EQ(Lines(second.File()).size(), 2u);
    EXPECT_EQ(listener.heard.back(), R"({"af_status":"Organic","is_first_launch":false})");
}

TEST_F(LocalAttributionTest, OnlyTheLatestEventsWaitForAStartThatIsLate) {
    platform::LocalAttribution sdk({folder.Root(), ""});
    sdk.InitSdk(kKey, "id.test", nullptr);
    // More events than may wait: the oldest 50 are dropped, so the file runs from event 50 to
    // event 149, 100 lines in their original order.
    for (int i = 0; i < 150; ++i) sdk.SendEvent("event " + std::to_string(i), {});
    sdk.StartSdk();
    auto lines = Lines(sdk.File());
    ASSERT_EQ(lines.size(), platform::LocalAttribution::kMaxWaiting);
    EXPECT_EQ(lines.front()["event"], "event 50");
    EXPECT_EQ(lines.back()["event"], "event 149");
}

TEST_F(LocalAttributionTest, WithAnEndpointEventsArePostedOverVerifiedHttpsWithTheKeyInTheHeaderOnly) {
    LocalHttpsServer server(folder.Root());
    // The second value names the certificate to verify against, here the server's own, as no
    // system authority knows it.
    platform::LocalAttribution sdk({folder.Root() / "data", server.Certificate().string()});
    sdk.SetServerEndpoint(server.Url());
    sdk.InitSdk(kKey, "id.test", &listener);
    sdk.StartSdk();
    sdk.SendEvent("af_open_session", {{"af_count", "1"}});
    sdk.SendEvent("videoads_finish", {{"level", "0"}});
    // Waits up to 20 seconds for outstanding posts; the counts and bodies below are only settled
    // after that.
    ASSERT_TRUE(sdk.FlushPosts(20.0));
    ASSERT_EQ(sdk.Poster()->Sent(), 2) << (log.Messages().empty() ? "" : log.Messages().back().text);
    const auto bodies = server.Bodies();
    ASSERT_EQ(bodies.size(), 2u);
    json first = json::parse(bodies[0]);
    EXPECT_EQ(first["eventName"], "af_open_session");
    EXPECT_EQ(first["eventValue"]["af_count"], "1");
    EXPECT_EQ(first["appId"], "id.test");
    // One key per post, in the header, while the body must not contain it.
    EXPECT_EQ(server.keys, (std::vector<std::string>{kKey, kKey}));
    EXPECT_EQ(bodies[1].find(kKey), std::string::npos);
    EXPECT_EQ(Lines(sdk.File()).size(), 2u);
    EXPECT_FALSE(KeyLogged());
}

TEST_F(LocalAttributionTest, AServerWhoseCertificateIsNotTrustedGetsNothing) {
    LocalHttpsServer server(folder.Root());
    platform::LocalAttribution sdk({folder.Root() / "data", ""});  // the system's authorities only
    sdk.SetServerEndpoint(server.Url());
    sdk.InitSdk(kKey, "id.test", nullptr);
    sdk.StartSdk();
    sdk.SendEvent("af_open_session", {{"af_count", "1"}});
    // True means that no posts are left waiting, not that they succeeded: the one here fails.
    ASSERT_TRUE(sdk.FlushPosts(20.0));
    EXPECT_EQ(sdk.Poster()->Failed(), 1);
    // Verification fails during the TLS handshake, before a request is sent, so the server's
    // handler never runs.
    EXPECT_TRUE(server.Bodies().empty());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "could not post \"af_open_session\""));
    EXPECT_EQ(Lines(sdk.File()).size(), 1u);  // the file keeps it
    EXPECT_FALSE(KeyLogged());
}

TEST_F(LocalAttributionTest, AnAnswerThatIsNotSuccessIsAFailureAndOfflineNothingIsPosted) {
    LocalHttpsServer server(folder.Root());
    server.status = 401;
    platform::LocalAttribution sdk({folder.Root() / "data", server.Certificate().string()});
    sdk.SetServerEndpoint(server.Url());
    sdk.InitSdk(kKey, "id.test", nullptr);
    sdk.StartSdk();
    sdk.SendEvent("af_open_session", {});
    ASSERT_TRUE(sdk.FlushPosts(20.0));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "the server answered HTTP 401"));
    platform::Network::SetReachable(false);
    sdk.SendEvent("fullads_request_failed", {});
    ASSERT_TRUE(sdk.FlushPosts(20.0));
    // Both events count as failed, but for different reasons: the first reached the server and was
    // answered 401, the second was never sent. That is why the server holds a single body.
    EXPECT_EQ(sdk.Poster()->Failed(), 2);
    EXPECT_EQ(server.Bodies().size(), 1u);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "offline"));
    EXPECT_FALSE(KeyLogged());
}

TEST_F(LocalAttributionTest, OnlyHttpsEndpointsAreTaken) {
    platform::LocalAttribution sdk({folder.Root(), ""});
    // Plain http, other schemes, https without a host and an address with a space must all be
    // refused when set, not later when posting.
    for (const char* url : {"http://127.0.0.1/events", "file:///etc/passwd", "https://", "ftp://host/x", "https://a b"}) {
        EXPECT_THROW(sdk.SetServerEndpoint(url), std::invalid_argument) << url;
    }
    // The scheme is matched without regard to case.
    EXPECT_NO_THROW(sdk.SetServerEndpoint("HTTPS://collector.example/events"));
    EXPECT_NO_THROW(sdk.SetServerEndpoint(""));
}

}  // namespace
