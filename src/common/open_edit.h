#pragma once

// A record being added or modified, as the main window sees it when the
// program is asked to end in the middle of it.

namespace velmora {

class OpenEdit {
public:
    virtual ~OpenEdit() = default;
    // Valider, through the page's checks: true when the record was stored;
    // false when a check refused (the record stays open, the refusal shown).
    virtual bool saveOpenEdit() = 0;
    // Abandonner: the record is dropped, nothing is stored.
    virtual void abandonOpenEdit() = 0;
};

}  // namespace velmora
