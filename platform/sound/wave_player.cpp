/*
 * Decodes a WAVE image from memory through SDL and either computes its duration or plays it,
 * blocking the calling thread meanwhile. Both entry points first bring up SDL's audio subsystem,
 * then hold the decoded samples in a local object that frees them on return. Playback pushes the
 * whole sound into the device's queue and polls until it drains.
 */
#include "platform/sound/wave_player.h"

#include <SDL.h>

#include <cstdint>

namespace zm::platform {

namespace {

// The first result is kept for the life of the process, so a failed start is not tried again.
bool audioReady() {
  static const bool ready = [] {
    // SIGINT and SIGTERM are the program's: SDL's own handlers would turn
    // them into a quit event nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  }();
  return ready;
}

// A decoded wave, freed with the object.
class Wave {
 public:
  explicit Wave(std::span<const unsigned char> bytes) {
    if (bytes.empty() || bytes.size() > 0x7FFFFFFF) return;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL close `rw` even when loading fails. A null data_ marks failure for ok() and
    // the destructor.
    if (rw != nullptr && SDL_LoadWAV_RW(rw, 1, &spec_, &data_, &length_) == nullptr) data_ = nullptr;
  }
  ~Wave() {
    if (data_ != nullptr) SDL_FreeWAV(data_);
  }
  Wave(const Wave&) = delete;
  Wave& operator=(const Wave&) = delete;

  bool ok() const { return data_ != nullptr && spec_.freq > 0 && spec_.channels > 0; }
  const SDL_AudioSpec& spec() const { return spec_; }
  const Uint8* data() const { return data_; }
  Uint32 length() const { return length_; }
  int durationMs() const {
    if (!ok()) return 0;
    // For 16-bit stereo this is 16 / 8 * 2 = 4 bytes, so 176400 bytes at 44100 Hz are 44100
    // frames, or 1000 ms.
    const std::uint64_t frameBytes = SDL_AUDIO_BITSIZE(spec_.format) / 8 * spec_.channels;
    if (frameBytes == 0) return 0;
    return static_cast<int>(std::uint64_t{length_} / frameBytes * 1000 / static_cast<std::uint64_t>(spec_.freq));
  }

 private:
  SDL_AudioSpec spec_{};
  Uint8* data_ = nullptr;
  Uint32 length_ = 0;
};

}  // namespace

int waveDurationMs(std::span<const unsigned char> wave) {
  if (!audioReady()) return 0;
  return Wave(wave).durationMs();
}

bool playWaveFromMemory(std::span<const unsigned char> bytes) {
  if (!audioReady()) return false;
  Wave wave(bytes);
  if (!wave.ok()) return false;
  SDL_AudioSpec wanted = wave.spec();
  // Without a callback the device takes its samples from SDL_QueueAudio.
  wanted.callback = nullptr;
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device == 0) return false;
  const bool queued = SDL_QueueAudio(device, wave.data(), wave.length()) == 0;
  if (queued) {
    // SDL opens a device paused, so nothing sounds until this call.
    SDL_PauseAudioDevice(device, 0);
    // Wait for the end, but never longer than the sound plus a second.
    const Uint32 deadline = SDL_GetTicks() + static_cast<Uint32>(wave.durationMs()) + 1000;
    // SDL_TICKS_PASSED compares by difference, so the wait survives the tick counter wrapping to
    // 0.
    while (SDL_GetQueuedAudioSize(device) > 0 && !SDL_TICKS_PASSED(SDL_GetTicks(), deadline)) {
      SDL_Delay(5);
    }
  }
  SDL_CloseAudioDevice(device);
  return queued;
}

}  // namespace zm::platform
