/*
 * Passes each question straight to the platform when it is asked and stores nothing, so one shared
 * object can serve every caller.
 */
#include "app/program_input.h"

#include "platform/core/WClock.h"

namespace {

class LiveInput final : public ProgramInput {
 public:
  std::int32_t GameClock() override { return WClockMillis(); }
  WModifierState Modifiers() override { return WQueryModifierState(); }
  WString AnswerQuitQuestion(const std::function<WString()>& ask) override { return ask(); }
};

}  // namespace

ProgramInput& LiveProgramInput() {
  static LiveInput live;
  return live;
}
