#include "platform/media/WSound.h"

#include "platform/backend/audio.h"

bool WPlaySound(const WString& fileName, unsigned flags) {
  // Only asynchronous playing of a named file is offered; it is all the program asks for.
  if ((flags & kSndFilename) == 0) return false;
  return backend::PlaySoundFile(fileName.Bytes());
}
