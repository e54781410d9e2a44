/*
 * Carries out one GET, through a libcurl easy handle or, for a local file, through stdio, into a
 * string or a partial file. Begin sets up an attempt, and the bytes then arrive through OnBody or
 * StepLocal, which both pass them to Take, where the size cap and the per-frame count are kept.
 * NextFrame opens a new frame's budget and wakes a paused transfer. Errors met along the way wait
 * in _pendingError until Finish turns them, or the library's code, into the result. Finish may
 * also start a second attempt, so an ended transfer is not necessarily an ended request.
 */
#include "io/WebRequest.h"

#include "core/Log.h"
#include "io/PartialDownload.h"
#include "io/WebRequests.h"

#include <curl/curl.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace platform {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
        text.remove_suffix(1);
    }
    return text;
}

// The first byte of a "Content-Range: bytes first-last/total" header, and the total when given.
bool ParseContentRange(std::string_view header, std::uint64_t& first, std::optional<std::uint64_t>& total) {
    if (header.substr(0, 6) != "bytes ") return false;
    header.remove_prefix(6);
    const auto dash = header.find('-');
    const auto slash = header.find('/');
    if (dash == std::string_view::npos || slash == std::string_view::npos) return false;
    // For "bytes 500-999/1000" the prefix is already gone, so this reads 500 up to the dash. The
    // number after the slash, 1000, becomes the total; a "*" there leaves `total` as the caller
    // passed it.
    if (std::from_chars(header.data(), header.data() + dash, first).ec != std::errc()) return false;
    std::uint64_t whole = 0;
    const std::string_view rest = header.substr(slash + 1);
    if (rest != "*" && std::from_chars(rest.data(), rest.data() + rest.size(), whole).ec == std::errc()) total = whole;
    return true;
}

// The complete length a "Content-Range" header gives after its slash ("bytes */1234", or the
// "bytes 1234-1233/1234" some servers send with a 416), when it gives one.
std::optional<std::uint64_t> CompleteLength(std::string_view header) {
    const auto slash = header.rfind('/');
    if (header.substr(0, 6) != "bytes " || slash == std::string_view::npos) return std::nullopt;
    const std::string_view rest = Trim(header.substr(slash + 1));
    std::uint64_t whole = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), whole);
    // Requiring the number to reach the end of the text refuses a value such as "1234x", not just
    // one without leading digits.
    if (error != std::errc() || end != rest.data() + rest.size()) return std::nullopt;
    return whole;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::filesystem::path FileAddressPath(std::string_view url) {
    auto refuse = [url](const char* why) { return std::invalid_argument("file address \"" + std::string(url) + "\" " + why); };
    constexpr std::string_view kScheme = "file://";
    if (url.size() < kScheme.size() || !EqualsIgnoringCase(url.substr(0, kScheme.size()), kScheme)) throw refuse("is not one");
    std::string_view rest = url.substr(kScheme.size());
    if (EqualsIgnoringCase(rest.substr(0, 9), "localhost")) rest.remove_prefix(9);
    if (rest.empty() || rest.front() != '/') throw refuse("names another host or a relative path");
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            path += rest[i];
            continue;
        }
        const int high = i + 2 < rest.size() ? HexValue(rest[i + 1]) : -1;
        const int low = i + 2 < rest.size() ? HexValue(rest[i + 2]) : -1;
        if (high < 0 || low < 0) throw refuse("has a broken % escape");
        // The path is later handed to fopen as a C string, which would end at the NUL and name a
        // different file.
        if (high == 0 && low == 0) throw refuse("escapes a NUL");
        path += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return path;
}

const char* ToString(WebError error) {
    switch (error) {
        case WebError::None: return "none";
        case WebError::Connect: return "connect";
        case WebError::Network: return "network";
        case WebError::Http: return "http";
        case WebError::TimedOut: return "timed out";
        case WebError::TooLarge: return "too large";
        case WebError::Truncated: return "truncated";
        case WebError::Check: return "check";
        case WebError::File: return "file";
        case WebError::Cancelled: return "cancelled";
    }
    return "unknown";
}

WebRequest::WebRequest(Private, WebRequests& owner, std::string url, Target target, std::filesystem::path destination,
                       DownloadCheck check, WebRequestSettings settings)
    : _owner(&owner),
      _url(std::move(url)),
      _target(target),
      _destination(std::move(destination)),
      _check(std::move(check)),
      _settings(std::move(settings)) {
    // The scheme is lowered once so that later comparisons can be exact. Without "://" the whole
    // address lands in _scheme and matches neither "http" nor "https".
    const auto colon = _url.find("://");
    for (char c : _url.substr(0, colon)) _scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Cancel does nothing once the request has a result, but a running one gets the chance to keep its
// part for a later resume. Release then covers whatever is still held, and takes the request off
// its owner before the memory goes away.
WebRequest::~WebRequest() {
    Cancel();
    Release();
}

// Success reports 1 even when the length was never known or was zero; until then, an unknown or
// zero total reports 0. The division is done in double because float cannot hold large byte counts
// exactly.
float WebRequest::Progress() const {
    if (_result == WebResult::Succeeded) return 1.0f;
    if (!_total || *_total == 0) return 0.0f;
    return std::min(1.0f, static_cast<float>(static_cast<double>(BytesReceived()) / static_cast<double>(*_total)));
}

// Resets what belongs to a single attempt, because Finish calls this again for a restart. _part
// and _restarted are left alone on purpose: they carry over from the first attempt to the second.
// Setup errors are thrown, while a local file that cannot be read is recorded as a pending error.
void WebRequest::Begin() {
    _bodyStarted = false;
    _transferEnded = false;
    _paused = false;
    _frameBytes = 0;
    _received = 0;
    _total.reset();
    _httpStatus = 0;
    _pendingError = WebError::None;
    _pendingMessage.clear();
    _etag.clear();
    _lastModified.clear();
    _contentRange.clear();
    _curlError[0] = '\0';

    if (IsLocal()) {
        BeginLocal();
        return;
    }
    _easy = curl_easy_init();
    if (!_easy) throw std::runtime_error("the web library could not start a transfer");
    const bool http = _scheme == "http" || _scheme == "https";
    curl_easy_setopt(_easy, CURLOPT_URL, _url.c_str());
    curl_easy_setopt(_easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(_easy, CURLOPT_PRIVATE, this);
    // libcurl writes into this member for as long as the handle lives. Begin clears its first byte
    // so that Describe can tell whether a message was written.
    curl_easy_setopt(_easy, CURLOPT_ERRORBUFFER, _curlError);
    // A status of 400 or above ends the transfer with CURLE_HTTP_RETURNED_ERROR instead of
    // delivering the error page as a body. Finish depends on that code to recognise a 416.
    curl_easy_setopt(_easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, &WebRequest::OnBody);
    curl_easy_setopt(_easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(_easy, CURLOPT_HEADERFUNCTION, &WebRequest::OnHeader);
    curl_easy_setopt(_easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(_easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(_settings.connectTimeoutSeconds * 1000.0));
    // A transfer that stays below this speed for the given number of seconds ends as a timeout. No
    // overall time limit is set here, so a long download that keeps moving is not cut off.
    curl_easy_setopt(_easy, CURLOPT_LOW_SPEED_LIMIT, _settings.lowSpeedBytesPerSecond);
    curl_easy_setopt(_easy, CURLOPT_LOW_SPEED_TIME, _settings.lowSpeedSeconds);
    // This stops a transfer whose announced length is too large. Take counts the bytes that
    // actually arrive, which covers a body of unannounced length.
    curl_easy_setopt(_easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_settings.maxBytes));
    curl_easy_setopt(_easy, CURLOPT_USERAGENT, "Rillway");
    curl_easy_setopt(_easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(_easy, CURLOPT_TCP_KEEPALIVE, 1L);
    if (http) {
        curl_easy_setopt(_easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(_easy, CURLOPT_MAXREDIRS, 5L);
        // A redirect may not lead to a file, nor from https down to plain http.
        curl_easy_setopt(_easy, CURLOPT_REDIR_PROTOCOLS_STR, _scheme == "https" ? "https" : "http,https");
    }
    if (!_settings.caFile.empty()) curl_easy_setopt(_easy, CURLOPT_CAINFO, _settings.caFile.c_str());

    if (_target == Target::File) {
        if (!_part) _part = std::make_unique<PartialDownload>(_destination);
        // After a restart the part is not consulted, so the second attempt asks for the whole
        // resource and cannot run into the same range error.
        const std::uint64_t resumable = http && !_restarted ? _part->ResumableBytes() : 0;
        _part->Open(resumable > 0);
        _resumedFrom = resumable;
        if (resumable > 0) {
            // An open-ended range: with 500 bytes on disk, "500-" asks for everything from byte
            // 500 on. libcurl copies this string, but not the header list below, which therefore
            // has to live until the handle is cleaned up.
            const std::string range = std::to_string(resumable) + "-";
            curl_easy_setopt(_easy, CURLOPT_RANGE, range.c_str());
            // Only the bytes of the same version of the resource may be joined on.
            _headers = curl_slist_append(_headers, ("If-Range: " + _part->Validator()).c_str());
            curl_easy_setopt(_easy, CURLOPT_HTTPHEADER, _headers);
        }
    }
}

void WebRequest::BeginLocal() {
    const std::filesystem::path path = FileAddressPath(_url);
    _source = std::fopen(path.c_str(), "rb");
    struct stat info {};
    // Only a regular file has a size that can serve as the expected total, so folders and devices
    // are turned away. The failure is stored, not thrown, and StepLocal reports the end at its
    // first call.
    if (!_source || ::fstat(fileno(_source), &info) != 0 || !S_ISREG(info.st_mode)) {
        _pendingError = WebError::Network;
        _pendingMessage = "cannot read " + path.string() + (_source ? " (not a file)" : " (" + std::string(std::strerror(errno)) + ")");
        if (_source) std::fclose(_source);
        _source = nullptr;
    } else {
        _total = static_cast<std::uint64_t>(info.st_size);
    }
    // One byte more than is ever read at once, so the buffer is never empty. With 100000 bytes per
    // frame it holds 65537, and a frame reads 65536 and then 34464.
    _buffer.resize(std::min<std::size_t>(_settings.bytesPerFrame, 64 * 1024) + 1);
    if (_target == Target::File) {
        if (!_part) _part = std::make_unique<PartialDownload>(_destination);
        _part->Open(false);
        _resumedFrom = 0;
    }
}

// Reads up to one frame's budget. Returns true when there is nothing more to do, whether through
// the end of the file or a pending error, and false when the budget ran out first.
bool WebRequest::StepLocal() {
    if (_pendingError != WebError::None) return true;
    if (!_bodyStarted) {
        _bodyStarted = true;
        if (_total && *_total > _settings.maxBytes) {
            _pendingError = WebError::TooLarge;
            _pendingMessage = "the file of " + std::to_string(*_total) + " bytes is larger than the cap of " +
                              std::to_string(_settings.maxBytes);
            return true;
        }
        if (_target == Target::Memory && _total) _body.reserve(static_cast<std::size_t>(*_total));
    }
    while (_frameBytes < _settings.bytesPerFrame) {
        const std::size_t wanted = std::min(_buffer.size() - 1, _settings.bytesPerFrame - _frameBytes);
        const std::size_t read = std::fread(_buffer.data(), 1, wanted, _source);
        if (read > 0 && !Take(_buffer.data(), read)) return true;
        // A short read means the end of the file or an error, and ferror tells them apart. When
        // the last read fills its request exactly, the end shows only at the next read, which
        // returns nothing.
        if (read < wanted) {
            if (std::ferror(_source)) {
                _pendingError = WebError::Network;
                _pendingMessage = "the file could not be read";
            }
            return true;
        }
    }
    return false;
}

// libcurl passes one header line at a time, without a terminating NUL. Returning anything other
// than the full length would abort the transfer, so lines of no interest are still reported as
// consumed.
std::size_t WebRequest::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto& request = *static_cast<WebRequest*>(self);
    const std::size_t length = size * count;
    const std::string_view line = Trim(std::string_view(data, length));
    if (line.substr(0, 5) == "HTTP/") {
        // A new response (after a redirect, or a 100 Continue): forget the headers of the last one.
        request._etag.clear();
        request._lastModified.clear();
        request._contentRange.clear();
        return length;
    }
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return length;
    const std::string_view name = Trim(line.substr(0, colon));
    const std::string_view value = Trim(line.substr(colon + 1));
    if (EqualsIgnoringCase(name, "ETag")) request._etag = value;
    else if (EqualsIgnoringCase(name, "Last-Modified")) request._lastModified = value;
    else if (EqualsIgnoringCase(name, "Content-Range")) request._contentRange = value;
    return length;
}

// Runs when the first body bytes arrive, since the headers are complete by then. It settles
// whether a resume was honoured, what the total is and whether it fits the cap. False means that
// _pendingError is set and the transfer must stop. A response without a body never gets here.
bool WebRequest::StartBody() {
    _bodyStarted = true;
    curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &_httpStatus);
    // Only a success carries the resource: the body of a redirect that was not followed is not it.
    if (_httpStatus < 200 || _httpStatus >= 300) {
        _pendingError = WebError::Http;
        _pendingMessage = "HTTP " + std::to_string(_httpStatus);
        return false;
    }
    curl_off_t length = -1;
    curl_easy_getinfo(_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    // These calls run inside a libcurl callback, and an exception must not travel through the
    // library's C frames.
    try {
        if (_target == Target::File && _resumedFrom > 0) {
            if (_httpStatus == 206) {
                std::uint64_t first = 0;
                // The bytes are appended to the part, so the range has to start exactly where the
                // part ends. With 500 bytes held, "bytes 500-999/1000" passes and also sets _total
                // to 1000.
                if (!ParseContentRange(_contentRange, first, _total) || first != _resumedFrom) {
                    _pendingError = WebError::Network;
                    _pendingMessage = "the server resumed at \"" + _contentRange + "\", not at byte " + std::to_string(_resumedFrom);
                    return false;
                }
            } else {
                // The server sends the whole resource (it changed, or it takes no ranges): start over.
                _part->Restart();
                _resumedFrom = 0;
            }
        }
        if (_target == Target::File && _resumedFrom == 0) {
            // A weak ETag may not be used to join bytes; the modification time may.
            const bool strong = !_etag.empty() && _etag.rfind("W/", 0) != 0;
            _part->SetValidator(strong ? _etag : _lastModified);
        }
    } catch (const std::exception& error) {
        _pendingError = WebError::File;
        _pendingMessage = error.what();
        return false;
    }
    // The content length of a resumed response counts just the remaining bytes: 500 held and 500
    // announced make a total of 1000. A negative length means that the server gave none.
    if (!_total && length >= 0) _total = _resumedFrom + static_cast<std::uint64_t>(length);
    if (_total && *_total > _settings.maxBytes) {
        _pendingError = WebError::TooLarge;
        _pendingMessage = "the body of " + std::to_string(*_total) + " bytes is larger than the cap of " +
                          std::to_string(_settings.maxBytes);
        return false;
    }
    // Reserving comes after the cap check, so an oversized announced length cannot cause a huge
    // allocation.
    if (_target == Target::Memory && _total) _body.reserve(static_cast<std::size_t>(*_total));
    return true;
}

std::size_t WebRequest::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto& request = *static_cast<WebRequest*>(self);
    const std::size_t length = size * count;
    if (!request._bodyStarted && !request.StartBody()) return CURL_WRITEFUNC_ERROR;
    // A frame's first chunk is accepted even when it exceeds the budget; otherwise it would be
    // paused again in every frame and never get through. With a budget of 10000, a chunk of 16384
    // is taken and the next one waits.
    if (request._frameBytes > 0 && request._frameBytes + length > request._settings.bytesPerFrame) {
        // These bytes stay with the library until the next frame lets the transfer go on.
        request._paused = true;
        // Pausing tells libcurl that none of this chunk was consumed, and it delivers the chunk
        // again later. Nothing may be stored before this return, or those bytes would be stored
        // twice.
        return CURL_WRITEFUNC_PAUSE;
    }
    return request.Take(data, length) ? length : CURL_WRITEFUNC_ERROR;
}

// Checks the cap before storing, so the bytes that would cross it are never kept. The counters
// move only after a successful write, and a failure is left in _pendingError for Finish.
bool WebRequest::Take(const char* data, std::size_t size) {
    if (BytesReceived() + size > _settings.maxBytes) {
        _pendingError = WebError::TooLarge;
        _pendingMessage = "the body is larger than the cap of " + std::to_string(_settings.maxBytes) + " bytes";
        return false;
    }
    try {
        if (_target == Target::Memory) _body.append(data, size);
        else _part->Write(data, size);
    } catch (const std::exception& error) {
        _pendingError = WebError::File;
        _pendingMessage = error.what();
        return false;
    }
    _received += size;
    _frameBytes += size;
    return true;
}

void WebRequest::TransferEnded() {
    _transferEnded = true;
    if (_part) _part->StartWriteBack();
}

void WebRequest::NextFrame() {
    // What the last frame wrote goes out to the disk meanwhile.
    if (_part && _frameBytes > 0) _part->StartWriteBack();
    _frameBytes = 0;
    if (_paused && _easy) {
        // The flag and the frame count are reset before the call because curl_easy_pause may run
        // OnBody at once, and that may pause the transfer again. Clearing the flag afterwards
        // would lose the new pause and leave the transfer stuck.
        _paused = false;
        curl_easy_pause(_easy, CURLPAUSE_CONT);
    }
}

std::string WebRequest::Describe(int code) const {
    if (code == CURLE_HTTP_RETURNED_ERROR) return "HTTP " + std::to_string(_httpStatus);
    std::string text = _curlError[0] ? _curlError : curl_easy_strerror(static_cast<CURLcode>(code));
    return text;
}

// Takes the libcurl code of the ended transfer and settles the request. Returns true when this
// call produced the final result, and false when there already was one or when the download has
// been started again.
bool WebRequest::Finish(int code) {
    if (_result != WebResult::Running) return false;
    // StartBody reads the status only when a body arrives, so an empty response or a refused one
    // still needs it read here.
    if (_httpStatus == 0 && _easy) curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &_httpStatus);

    // A part that already holds the whole file (its transfer ended just as it was dropped) leaves the
    // server nothing to send: 416, naming the file's length. It is checked and taken as it stands
    // rather than fetched again.
    const bool partIsWhole = code == CURLE_HTTP_RETURNED_ERROR && _httpStatus == 416 && _target == Target::File &&
                             _resumedFrom > 0 && CompleteLength(_contentRange) == _resumedFrom;
    if (partIsWhole) _total = _resumedFrom;
    if ((code == CURLE_OK || partIsWhole) && _pendingError == WebError::None) {
        if (!partIsWhole && !IsLocal() && (_httpStatus < 200 || _httpStatus >= 300)) {
            Fail(WebError::Http, "HTTP " + std::to_string(_httpStatus));
        } else if (_total && BytesReceived() != *_total) {
            Fail(WebError::Truncated, "the body ended after " + std::to_string(BytesReceived()) + " of " +
                                          std::to_string(*_total) + " bytes");
        } else if (_target == Target::File) {
            // The order matters: the check sees a closed, complete file, and only an accepted one
            // is committed. Fail changes _result, which is why each later step first tests that
            // the request is still running.
            try {
                _part->Close();
            } catch (const std::exception& error) {
                Fail(WebError::File, error.what());
            }
            if (_result == WebResult::Running && _check) {
                try {
                    _check(_part->PartPath(), *this);
                } catch (const std::exception& error) {
                    Fail(WebError::Check, std::string("the downloaded file was rejected: ") + error.what());
                }
            }
            if (_result == WebResult::Running) {
                try {
                    _part->Commit();
                } catch (const std::exception& error) {
                    Fail(WebError::File, error.what());
                }
            }
        }
        if (_result == WebResult::Running) {
            _result = WebResult::Succeeded;
            Release();
            return true;
        }
        // The transfer itself ended normally, but its bytes were refused or could not be put in
        // place, so they must not become the base of a later resume.
        if (_part) _part->Discard();
        Release();
        return true;
    }

    // A part whose bytes the server no longer has (416): once, start the download again from nothing.
    if (code == CURLE_HTTP_RETURNED_ERROR && _httpStatus == 416 && _resumedFrom > 0 && !_restarted) {
        // The old handle and header list have to go first, because Begin stores new ones over
        // them. Release also takes the request off its owner, hence the Add after Begin. Setting
        // _restarted beforehand limits this to one repeat.
        Release();
        _restarted = true;
        _part->Discard();
        try {
            Begin();
            _owner->Add(*this);
            return false;
        } catch (const std::exception& error) {
            Fail(WebError::File, error.what());
            Release();
            return true;
        }
    }

    // A pending error takes precedence over the library's code. When Take stops at the size cap,
    // libcurl reports only CURLE_WRITE_ERROR, which the switch would turn into a file error.
    WebError error = _pendingError;
    std::string message = _pendingMessage;
    if (error == WebError::None) {
        switch (code) {
            case CURLE_HTTP_RETURNED_ERROR: error = WebError::Http; break;
            case CURLE_OPERATION_TIMEDOUT: error = WebError::TimedOut; break;
            case CURLE_COULDNT_RESOLVE_HOST:
            case CURLE_COULDNT_RESOLVE_PROXY:
            case CURLE_COULDNT_CONNECT: error = WebError::Connect; break;
            case CURLE_PARTIAL_FILE: error = WebError::Truncated; break;
            case CURLE_FILESIZE_EXCEEDED: error = WebError::TooLarge; break;
            case CURLE_WRITE_ERROR: error = WebError::File; break;
            default: error = WebError::Network; break;
        }
        message = Describe(code);
    }
    // Fail has to run before KeepOrDiscardPart, because Resumable decides by the _error that it
    // sets.
    Fail(error, message);
    KeepOrDiscardPart();
    Release();
    return true;
}

// Only interruptions leave bytes worth continuing from; after an HTTP, size, check or file error
// the part is of no use. A validator is required as well, since the If-Range header of the next
// attempt is built from it.
bool WebRequest::Resumable() const {
    if (!_part || (_scheme != "http" && _scheme != "https")) return false;
    switch (_error) {
        case WebError::Connect:
        case WebError::Network:
        case WebError::TimedOut:
        case WebError::Truncated:
        case WebError::Cancelled: return _part->Size() > 0 && !_part->Validator().empty();
        default: return false;
    }
}

void WebRequest::KeepOrDiscardPart() {
    if (!_part) return;
    if (Resumable()) {
        try {
            _part->Close();
            return;
        } catch (const std::exception&) {
            // A part that cannot be closed whole is no base for a resume.
        }
    }
    _part->Discard();
}

// Records the outcome and logs it, except for a cancellation, which the caller asked for. The part
// and the handles are untouched, so callers deal with those afterwards.
void WebRequest::Fail(WebError error, std::string message) {
    _result = error == WebError::Cancelled ? WebResult::Cancelled : WebResult::Failed;
    _error = error;
    _errorMessage = "GET " + _url + ": " + message;
    if (error != WebError::Cancelled) Log::Warning("io", "{}", _errorMessage);
}

void WebRequest::Cancel() {
    if (_result != WebResult::Running) return;
    Fail(WebError::Cancelled, "cancelled");
    KeepOrDiscardPart();
    Release();
}

// Can be called repeatedly, as each pointer is cleared once freed, but the owner's Remove is
// called every time and has to accept a request it no longer holds. The owner lets go first
// because libcurl wants an easy handle out of its multi handle before cleanup. The header list is
// freed after the handle that refers to it.
void WebRequest::Release() {
    if (_owner) _owner->Remove(*this);
    if (_easy) {
        curl_easy_cleanup(_easy);
        _easy = nullptr;
    }
    if (_source) {
        std::fclose(_source);
        _source = nullptr;
    }
    if (_headers) {
        curl_slist_free_all(_headers);
        _headers = nullptr;
    }
}

}  // namespace platform
