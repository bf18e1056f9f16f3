#include "exchange/logic/ical_import.h"

#include <algorithm>

#include "common/error.h"
#include "exchange/logic/exchange_texts.h"
#include "exchange/logic/ical_codec.h"
#include "exchange/logic/ical_export.h"
#include "exchange/logic/ical_module.h"
#include "platform/dbf/dbf_table.h"
#include "platform/files/file_errors.h"
#include "platform/files/read_file.h"
#include "store/dataset.h"
#include "store/edit_session.h"

namespace velmora::exchange {

namespace {

constexpr int kInfosWidth = 80;

}  // namespace

std::vector<HolidayPeriod> ReadHolidayPeriods(const QByteArray& text) {
    if (text.size() > kMaxIcalFileSize) throw Error(texts::IcalTooLarge());
    // libical reads up to the first NUL; one inside the text is no iCalendar.
    if (text.contains('\0')) throw Error(texts::NotIcal());
    const auto events = IcalCodec().read(text, kAgendaTimeZone);
    if (!events) throw Error(texts::NotIcal());
    if (events->size() > static_cast<std::size_t>(kMaxImportedEvents))
        throw Error(texts::TooManyEvents(kMaxImportedEvents));
    std::vector<HolidayPeriod> periods;
    for (const ical::ReadEvent& event : *events) {
        if (event.skipped) continue;
        HolidayPeriod p;
        p.first = event.first;
        if (event.hasEnd && event.endOrder > 0)
            p.last = std::max(p.first, event.endDay);
        else if (event.hasEnd && event.endOrder < 0)
            continue;  // ends before it starts
        else
            p.last = p.first;
        if (!p.first.isValid() || !p.last.isValid()) continue;
        p.name = event.summary.simplified().left(kInfosWidth);
        periods.push_back(std::move(p));
    }
    std::sort(periods.begin(), periods.end(), [](const HolidayPeriod& a, const HolidayPeriod& b) {
        if (a.first != b.first) return a.first < b.first;
        if (a.last != b.last) return a.last < b.last;
        return a.name < b.name;
    });
    periods.erase(std::unique(periods.begin(), periods.end()), periods.end());
    return periods;
}

std::vector<HolidayPeriod> ReadHolidayPeriodsFile(const QString& path) {
    // Said as it is, not as a fault of the file.
    IcalCodec();
    QByteArray text;
    try {
        text = files::ReadFile(path, kMaxIcalFileSize);
    } catch (const files::ReadFailed& e) {
        throw Error(texts::CannotReadFile(path, files::ReadReason(e.error())));
    }
    if (text.size() > kMaxIcalFileSize) throw Error(texts::IcalTooLarge());
    try {
        return ReadHolidayPeriods(text);
    } catch (const Error& e) {
        throw Error(path + QStringLiteral(" : ") + e.message());
    }
}

std::vector<HolidayPeriod> NewHolidayPeriods(const std::vector<HolidayPeriod>& periods,
                                             const store::Dataset& holidays) {
    QList<std::pair<QDate, QDate>> present;
    holidays.forEach([&](const store::RecordView& record) {
        present.append({record.date(u"DEBUT"), record.date(u"FIN")});
    });
    std::vector<HolidayPeriod> fresh;
    for (const HolidayPeriod& p : periods) {
        if (present.contains(std::pair{p.first, p.last})) continue;
        present.append({p.first, p.last});
        fresh.push_back(p);
    }
    return fresh;
}

int AppendHolidayPeriods(store::Dataset& holidays, const std::vector<HolidayPeriod>& periods,
                         QString* error) {
    int stored = 0;
    try {
        for (const HolidayPeriod& p : periods) {
            store::EditSession session(holidays, store::EditSession::Kind::Append);
            holidays.setValue(u"DEBUT", p.first);
            holidays.setValue(u"FIN", p.last);
            holidays.setValue(u"INFOS", p.name);
            session.commit();
            ++stored;
        }
    } catch (const dbf::TableBusy&) {
        *error = texts::HolidaysBusy();
    } catch (const Error& e) {
        *error = e.message();
    }
    return stored;
}

}  // namespace velmora::exchange
