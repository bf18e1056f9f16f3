#pragma once

// The contacts' photos: files in the photos folder, named by the book's
// PHOTO field ("empty.jpg" for none).
//
// Storing a chosen picture never touches a file already in the folder: a
// picture chosen from the folder itself is named as it is, one chosen
// elsewhere is copied in under a name no file of the folder has yet (so two
// contacts whose pictures share a name keep both), through a temporary file
// renamed into place. The copy is made before the contact is posted, so a
// copy that fails leaves the contact's old photo as it was.

#include <QString>
#include <functional>
#include <optional>

namespace velmora::records {

// The placeholder: PHOTO of a contact without a picture.
QString NoPhotoName();
bool IsNoPhotoName(const QString& name);  // "empty.jpg" in any case

// A name read from the table reduced to its bare file name: no folder,
// whatever the separator; "", "." and ".." give "".
QString BarePhotoName(const QString& stored);

// The file to show for a PHOTO value: the contact's picture when it exists,
// else the placeholder when it exists; empty for none (and for an empty
// PHOTO).
QString PhotoToShow(const QString& photosFolder, const QString& photo);

// Whether the PHOTO field can hold a name (width, code page).
using NameFits = std::function<bool(const QString& name)>;
inline constexpr int kPhotoFieldWidth = 60;

// What "Valider" does with the photo.
struct PhotoPlan {
    enum class Action {
        Keep,   // PHOTO keeps its value
        Store,  // PHOTO := name; nothing is copied
        Copy,   // `source` is copied into the folder as `name`, then PHOTO := name
    };
    Action action = Action::Keep;
    QString name;
    QString source;
};

// `chosen`: the full path chosen during this edit, empty when none; `adding`:
// a new contact (which stores the placeholder when nothing was chosen).
PhotoPlan PlanPhoto(const QString& chosen, bool adding, const QString& photosFolder,
                    const NameFits& fits);

// A name for a file copied into the folder: `wanted` when no entry of the
// folder has it (in any case), it fits and it is not the placeholder's;
// otherwise "stem (2).ext", "stem (3).ext"... with the stem shortened to fit.
// Characters the field cannot hold become '_'.
QString FreePhotoName(const QString& photosFolder, const QString& wanted, const NameFits& fits);

// Copies `source` into the folder as `name` (a free name), by blocks, through
// a temporary file of the folder renamed into place and synced. Throws Error
// "Cannot open file <source>" or "Cannot create file <target>"; nothing is
// left behind on failure. Returns the path written.
QString CopyPhotoInto(const QString& source, const QString& photosFolder, const QString& name);

// Runs a plan: the name PHOTO receives (nullopt: keep it). A failed copy
// throws as CopyPhotoInto does.
std::optional<QString> CarryOut(const PhotoPlan& plan, const QString& photosFolder);

}  // namespace velmora::records
