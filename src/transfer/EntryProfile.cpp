#include "transfer/EntryProfile.h"

namespace transfer {

const EntryProfile kDropOnTarget = [] {
    EntryProfile p;
    p.itemTailPauseMs = 100;
    p.endPauseMs = 300;
    p.desktopCopyPauseMs = 100;
    p.uploadPauses = {{
        {300, 300, 300, 300, 700},   // S1:
        {0, 150, 150, 500, 700},     // S2:
        {300, 300, 300, 300, 2000},  // X:
    }};
    p.singleWritePauseMs = 300;
    p.uploadLogPauseMs = 300;
    p.copyEndPollMs = 500;
    p.infoRows = InfoRowLanguage::German;
    return p;
}();

}  // namespace transfer
