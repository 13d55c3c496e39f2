#pragma once
// The backend's game controllers, beyond their events (events.h): the rumble.

#include <cstdint>

namespace backend {

// WRumbleControllers: both motors of every open controller that has them, at strengths from 0 to
// 65535 (the low-frequency motor, the high-frequency one), for `durationMs`; a rumble under way is
// replaced. Controllers without a motor are left alone.
void RumbleControllers(std::uint16_t lowFrequency, std::uint16_t highFrequency,
                       std::uint32_t durationMs);

}  // namespace backend
