#include "telescope.h"

bool quelt::clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, oapi::Sketchpad* skp) {
    return VESSEL3::clbkDrawHUD(mode, hps, skp);
}
