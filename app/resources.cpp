/*
 * Gives the platform a table of two lookup functions, one finding a window template by id, the
 * other supplying sprite images.
 */
#include "app/resources.h"

#include "platform/graphics/WResource.h"
#include "platform/windows/WFormTemplate.h"
#include "records/settings.h"
#include "render/sprites.h"

namespace {

const WFormTemplate* FindForm(int id) {
  // Built once, on the first lookup, so the returned pointer stays valid until the program exits.
  static const WFormTemplate kForm1 = [] {
    WFormTemplate form;
    form.id = ID_Form1;
    form.caption = "Sorakage";
    // Replaced at start-up.
    form.rect = {kDefaultWindowLeft, kDefaultWindowTop, kMainWindowWidth, kMainWindowHeight};
    form.toolWindow = true;
    form.sizingBorder = false;
    form.systemMenu = true;
    form.minimizeBox = false;
    form.maximizeBox = false;
    form.iconId = kProgramIconId;
    // The rectangle is empty here; Form1::StartupSequence sizes it to the frame bitmap.
    form.controls = {{kPictureBoxControlId, WControlKind::PictureBox, {0, 0, 0, 0}, true}};
    return form;
  }();
  return id == ID_Form1 ? &kForm1 : nullptr;
}

}  // namespace

const WResourceTable& ProgramResources() {
  static const WResourceTable table{&FindForm, &SpriteImage};
  return table;
}

void RegisterProgramResources() { WRegisterResources(ProgramResources()); }
