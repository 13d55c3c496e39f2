#pragma once
// The media devices of the SDL backend. sdl_media.cpp keeps the table of open devices, answers the
// media commands of backend/media.h and plays MIDI files through SDL_mixer; sdl_cd.cpp plays the
// CD as digital audio read with libcdio.
//
// SDL_mixer has one music stream. A device takes it before it plays (TakeMusicOutput); the device
// that had it loses it and falls silent, keeping its position, as if stopped.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/media/WMediaDevice.h"

namespace sdlmedia {

class Device {
 public:
  virtual ~Device() = default;  // silent, and its medium let go, when it returns

  // A second open while the device is open: back to the state after a first open, the medium
  // read again. False when it no longer opens.
  virtual bool Reset() = 0;
  virtual bool SetTimeFormat(WMediaTimeFormat format) = 0;
  virtual std::uint32_t NumberOfTracks() = 0;  // 0: unknown
  virtual bool Seek(std::uint32_t position) = 0;
  virtual bool Play() = 0;
  virtual void Stop(bool wait) = 0;
  virtual std::uint32_t Position() = 0;
  virtual bool Playing() = 0;
  // Another device took the music stream: fall silent at once, keep the position.
  virtual void LoseMusicOutput() = 0;
};

// Called by MediaOpen with the audio output open. The drive or disc image named by SORAKAGE_CDROM,
// else the system's default drive; nullptr when it does not open.
std::unique_ptr<Device> OpenCd(const std::string& source);

// Called by a device about to play, and by one going away (which must not be told it lost the
// stream afterwards).
void TakeMusicOutput(Device& device);
void ReleaseMusicOutput(Device& device);

}  // namespace sdlmedia
