/*
 * Passes each command to the media backend with the one identifier held, which Open sets on
 * success and Close clears.
 */
#include "platform/media/WMediaDevice.h"

#include "platform/backend/media.h"

bool WMediaDevice::Open(const WString& deviceType, bool wait) {
  const backend::MediaDeviceId id = backend::MediaOpen(deviceType.ToUtf8(), wait);
  // 0 is the backend's answer for a failed open, so it must not overwrite the identifier held.
  if (id == 0) return false;
  id_ = id;
  return true;
}

bool WMediaDevice::SetTimeFormat(WMediaTimeFormat format, bool wait) {
  return backend::MediaSetTimeFormat(id_, format, wait);
}

std::uint32_t WMediaDevice::NumberOfTracks(bool wait) {
  return backend::MediaNumberOfTracks(id_, wait);
}

bool WMediaDevice::Seek(std::uint32_t position, bool wait) {
  return backend::MediaSeek(id_, position, wait);
}

bool WMediaDevice::Play() { return backend::MediaPlay(id_); }

bool WMediaDevice::Stop(bool wait) { return backend::MediaStop(id_, wait); }

bool WMediaDevice::Close(bool wait) {
  // A close that fails keeps the identifier, and later commands still go to that device.
  if (!backend::MediaClose(id_, wait)) return false;
  id_ = 0;
  return true;
}

bool WMediaDevice::Position(std::uint32_t& position) {
  return backend::MediaPosition(id_, position);
}

bool WMediaDevice::IsPlaying() { return backend::MediaPlaying(id_); }
