#pragma once
// The backend's media devices: devices opened by type and known by identifiers, as the Windows
// media control interface has them (WMediaDevice.h describes what each command means).
// Identifiers are never 0; a command to one that is not open returns false (or 0). `wait` is the
// caller's request to finish before returning; the commands that always finish first ignore it
// (a backend that records commands keeps it).

#include <cstdint>
#include <string>

#include "platform/media/WMediaDevice.h"

namespace backend {

using MediaDeviceId = std::uint32_t;

// WMediaDevice::Open: the device's identifier (the same one again for a device still open, reset
// to its start), or 0 when it does not open.
MediaDeviceId MediaOpen(const std::string& deviceTypeUtf8, bool wait);
// WMediaDevice::SetTimeFormat: whether the device takes that format.
bool MediaSetTimeFormat(MediaDeviceId device, WMediaTimeFormat format, bool wait);
// WMediaDevice::NumberOfTracks: the number of tracks, 0 when it is unknown.
std::uint32_t MediaNumberOfTracks(MediaDeviceId device, bool wait);
// WMediaDevice::Seek: whether the position exists (the device then rests there).
bool MediaSeek(MediaDeviceId device, std::uint32_t position, bool wait);
// WMediaDevice::Play: at once, whether playing to the end has begun.
bool MediaPlay(MediaDeviceId device);
// WMediaDevice::Stop: whether the device is open; with `wait`, once it has fallen silent and let
// go of its medium.
bool MediaStop(MediaDeviceId device, bool wait);
// WMediaDevice::Close: whether the device was open; without `wait` the device may finish letting
// go of its medium after the call has returned.
bool MediaClose(MediaDeviceId device, bool wait);
// WMediaDevice::Position: the position into `position`; false when the device is not open.
bool MediaPosition(MediaDeviceId device, std::uint32_t& position);
// WMediaDevice::IsPlaying: whether the device is sounding now.
bool MediaPlaying(MediaDeviceId device);

}  // namespace backend
