#include "app/logic/error_guard.h"

#include "app/logic/shell_texts.h"

namespace velmora {

QString UnexpectedErrorMessage(const std::exception& error) {
    if (const auto* ours = dynamic_cast<const Error*>(&error)) {
        if (!ours->message().isEmpty()) return ours->message();
    }
    // std::exception's own text is English and technical; keep it after ours.
    const QString what = QString::fromLocal8Bit(error.what());
    if (what.isEmpty() || what == u"std::exception") return shell_texts::UnknownError();
    return shell_texts::UnknownError() + u'\n' + what;
}

}  // namespace velmora
