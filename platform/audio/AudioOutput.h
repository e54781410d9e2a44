// The system's sound device, fed from a small thread of its own: whenever the device's queue runs
// below a few pieces, the thread takes the latest voice states the game handed over, has the engine
// mix the next piece, and queues it (and writes it to the capture, if any). A frame that stalls the
// game does not starve the device, and the game thread never waits on the mixing: it only swaps
// states and reports under a lock held for a copy. The device is SDL's: the mix is already done by
// the engine, so the device only plays what it is given.
#pragma once

#include "audio/AudioEngine.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class WavWriter;

class AudioOutput {
public:
    static constexpr std::size_t kPieceFrames = 1024;  // about 23 ms
    static constexpr std::size_t kPieces = 4;          // queued on the device

    // Opens the default sound device and starts the thread; throws AudioError when there is no
    // device. `engine` and `capture` are the thread's from here on.
    AudioOutput(AudioEngine& engine, WavWriter* capture);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Game thread: what every voice should do from the next piece on.
    void Submit(std::span<const VoiceState> states);
    // Game thread: the reports as of the last piece mixed.
    void Collect(std::vector<VoiceReport>& reports);
    // Times the device had played everything queued before the next piece was ready.
    int Underruns() const { return _underruns.load(); }

private:
    void Run();
    void MixAndQueue();

    AudioEngine& _engine;
    WavWriter* _capture;
    std::uint32_t _device = 0;  // SDL's audio device id

    std::mutex _mutex;
    std::vector<VoiceState> _submitted;  // under the lock
    std::vector<VoiceReport> _published; // under the lock
    std::vector<VoiceState> _mixing;     // the thread's copy
    std::vector<std::int16_t> _piece;
    std::atomic<bool> _running{true};
    std::atomic<int> _underruns{0};
    std::thread _thread;
};

}  // namespace platform
