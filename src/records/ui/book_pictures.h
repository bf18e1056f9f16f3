#pragma once

// The address book's small pictures, painted here: the web and e-mail
// pictures beside their fields and the formatting toolbar's buttons.

#include <QIcon>

namespace velmora::records {

QIcon WebPicture();
QIcon MailPicture();
QIcon AlignPicture(Qt::Alignment alignment);  // left, centre or right
QIcon BulletsPicture();

}  // namespace velmora::records
