#include "printing/logic/planning_monthly.h"

#include "calendar/date_helpers.h"
#include "calendar/day_annotations.h"
#include "calendar/public_holidays.h"
#include "platform/images/image_list.h"
#include "printing/logic/planning_canvas.h"
#include "printing/logic/planning_texts.h"
#include "store/french.h"
#include "tasks/logic/planning.h"

namespace velmora::printing {

namespace {

namespace t = planning_texts;

const QColor kMaroon(128, 0, 0);
const QColor kHolidayShade(216, 244, 255);
const QColor kWeekendShade(227, 247, 225);
const QColor kHeaderFill(217, 236, 242);

PlanningFont BodyFont(bool bold = false) { return {QStringLiteral("Arial"), 9, bold}; }
PlanningFont TitleFont() { return {QStringLiteral("Arial"), 12, false}; }
PlanningFont FooterFont() { return {QStringLiteral("Comic Sans MS"), 10, true}; }

enum class RowKind { Header, Week, Day, SameDay };
enum class Content { Holiday, Task, Empty };

constexpr int kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int kCentre = Qt::AlignHCenter | Qt::AlignVCenter;

class MonthlyWriter {
public:
    MonthlyWriter(const PlanningGeometry& g, const tasks::TaskTextSource& texts,
                  const calendar::HolidayCalendar& holidays, const MonthlyRequest& request)
        : g_(g),
          canvas_(g),
          texts_(texts),
          holidays_(holidays),
          request_(request),
          x_(MonthlyColumns(g)) {}

    std::vector<report::PreparedPage> run(std::span<const tasks::PlanningTask> tasks) {
        canvas_.newPage();
        current_ = request_.start.addDays(-1);
        lastMonth_ = calendar::AddMonths(-1, request_.start);
        size_t next = 0;
        // The rows before the first printed day (and any without a date
        // sorted among them) are passed over once, not for every day.
        while (next < tasks.size() &&
               (!tasks[next].holdsTask() || tasks[next].date < request_.start))
            ++next;
        while (current_ < request_.end) {
            current_ = current_.addDays(1);
            bool printed = false;
            if (holidays_.IsPublicHoliday(current_)) {
                row(Content::Holiday, nullptr);
                printed = true;
            }
            for (; next < tasks.size(); ++next) {
                const tasks::PlanningTask& task = tasks[next];
                if (!task.holdsTask()) continue;
                if (task.date > current_) break;
                if (task.date < current_) continue;
                row(Content::Task, &task);
                printed = true;
            }
            if (!printed) row(Content::Empty, nullptr);
        }
        footer();
        return canvas_.takePages();
    }

private:
    int cell(int column, bool left) const { return left ? x_[column] + 1 : x_[column + 1] - 1; }
    PixelBox cellBox(int column, int y, int h) const {
        return {cell(column, true), y, cell(column, false), y + h};
    }

    void header() {
        canvas_.roundRect(g_.header, g_.fixed(150), 1, kMaroon, kHeaderFill);
        const QString title = t::Title() + store::FormatDate(current_, QStringLiteral("MMMM yyyy"));
        const int top = (g_.header.bottom - g_.header.top) / 2;
        const PlanningFont font = TitleFont();
        canvas_.text({x_[6], top, g_.header.right, top + canvas_.textHeight(font)}, title, font,
                     Qt::AlignLeft | Qt::AlignTop);
        y_ = g_.body.top;
        rowsOnPage_ = 0;
        const int h = g_.rowHeight * 3 / 2;
        rules(RowKind::Header, h);
        const PlanningFont bold = BodyFont(true);
        canvas_.text(cellBox(0, y_, h), t::HeaderWeek(), bold, kCentre);
        canvas_.text(cellBox(2, y_, h), t::HeaderDay(), bold, kLeft);
        canvas_.text(cellBox(3, y_, h), t::HeaderHour(), bold, kCentre);
        canvas_.text(cellBox(4, y_, h), t::HeaderProject(), bold, kCentre);
        canvas_.text(cellBox(5, y_, h), t::HeaderState(), bold, kCentre);
        canvas_.text(cellBox(6, y_, h), t::HeaderEvent(), bold, kLeft);
        y_ += h;
    }

    void footer() {
        const int piece = g_.fixed(20);
        verticals(y_, piece);
        y_ += piece;
        canvas_.line(x_[0], y_, x_[7], y_, g_.fixed(6), kMaroon);
        const PlanningFont font = FooterFont();
        const QString text = t::Footer() + store::LongDate(request_.today);
        canvas_.text({g_.footer.left, g_.footer.top, g_.footer.right,
                      g_.footer.top + canvas_.textHeight(font)},
                     text, font, Qt::AlignLeft | Qt::AlignTop);
    }

    void newPage() {
        footer();
        canvas_.newPage();
        header();
    }

    void verticals(int y, int h) {
        const int thick = g_.fixed(6);
        const int thin = g_.fixed(2);
        for (int i : {0, 7}) canvas_.line(x_[i], y, x_[i], y + h, thick, kMaroon);
        for (int i : {1, 3, 4, 5, 6}) canvas_.line(x_[i], y, x_[i], y + h, thin, kMaroon);
    }

    void rules(RowKind kind, int h) {
        switch (kind) {
            case RowKind::Header:
                canvas_.line(x_[0], y_, x_[7], y_, g_.fixed(6), kMaroon);
                break;
            case RowKind::Week:
                canvas_.line(x_[0], y_, x_[7], y_, g_.fixed(4), kMaroon);
                break;
            case RowKind::Day:
                canvas_.line(x_[1], y_, x_[7], y_, g_.fixed(2), kMaroon);
                break;
            case RowKind::SameDay:
                break;
        }
        verticals(y_, h);
    }

    void row(Content content, const tasks::PlanningTask* task) {
        // The first row always opens its month, even for a start that is not a 1st.
        if (!started_ || (current_.day() == 1 && current_.month() != lastMonth_.month())) {
            started_ = true;
            if (current_.year() != request_.start.year() ||
                current_.month() != request_.start.month()) {
                newPage();
            } else {
                header();
            }
            lastWeek_ = 0;
            lastPrinted_ = current_.addDays(-1);
            lastMonth_ = current_;
        }
        RowKind kind;
        const int week = calendar::WeekNumber(current_);
        if (current_ == lastPrinted_) {
            kind = RowKind::SameDay;
        } else if (week == lastWeek_) {
            kind = RowKind::Day;
        } else {
            kind = RowKind::Week;
            lastWeek_ = week;
        }
        lastPrinted_ = current_;

        const int base = g_.rowHeight;
        const int h = std::max(1, kind == RowKind::SameDay ? base - g_.fixed(16) : base);
        // A row that does not fit goes to the next page; a page always gets
        // at least one row, however small the body.
        if (rowsOnPage_ > 0 && y_ + h > g_.body.bottom) newPage();

        if (calendar::IsWeekend(current_) || holidays_.IsPublicHoliday(current_)) {
            canvas_.fill({x_[1], y_, x_[7], y_ + h},
                         content == Content::Holiday ? kHolidayShade : kWeekendShade);
        }
        rules(kind, h);
        const PlanningFont font = BodyFont();
        if (kind == RowKind::Week)
            canvas_.text(cellBox(0, y_, h), QString::number(week), font, kCentre);
        if (kind != RowKind::SameDay) {
            canvas_.text(cellBox(1, y_, h), QString::number(current_.day()), font, kCentre);
            canvas_.text(cellBox(2, y_, h), store::FormatDate(current_, QStringLiteral("ddd")),
                         font, kLeft);
        }
        if (content == Content::Task) {
            const tasks::TaskTexts texts = texts_.textsOf(*task);
            canvas_.text(cellBox(3, y_, h), calendar::TaskTimeText(texts.startText, texts.endText),
                         font, kLeft);
            canvas_.text(cellBox(4, y_, h), texts.project, font, kCentre);
            if (task->priority) {
                // Square, inside its own row and column.
                const int side = std::max(0, h - 2);
                const int left = x_[5] + g_.fixed(30);
                canvas_.icon({left, y_ + 1, std::min(left + side, x_[6] - 1), y_ + 1 + side},
                             kImgPriorityFirst + int(*task->priority));
            }
            canvas_.text(cellBox(6, y_, h), texts.text, font, kLeft);
        } else if (content == Content::Holiday) {
            canvas_.text(cellBox(6, y_, h), holidays_.HolidayNamesOn(current_), font, kLeft);
        }
        y_ += h;
        ++rowsOnPage_;
    }

    const PlanningGeometry& g_;
    PlanningCanvas canvas_;
    const tasks::TaskTextSource& texts_;
    const calendar::HolidayCalendar& holidays_;
    MonthlyRequest request_;
    std::array<int, 8> x_;
    int y_ = 0;
    int rowsOnPage_ = 0;
    QDate current_;
    QDate lastMonth_;
    QDate lastPrinted_;
    int lastWeek_ = 0;
    bool started_ = false;
};

}  // namespace

std::array<int, 8> MonthlyColumns(const PlanningGeometry& geometry) {
    const PlanningCanvas measure(geometry);
    const PlanningFont font = BodyFont();
    std::array<int, 8> x{};
    x[0] = geometry.body.left;
    const QString samples[] = {t::SampleWeek(),  t::SampleDay(),     t::SampleDayName(),
                               t::SampleHours(), t::SampleProject(), t::SampleState()};
    for (int i = 0; i < 6; ++i)
        x[size_t(i + 1)] = x[size_t(i)] + measure.textWidth(samples[i], font);
    x[7] = geometry.body.right;
    return x;
}

std::vector<report::PreparedPage> BuildMonthlyPages(const PlanningGeometry& geometry,
                                                    std::span<const tasks::PlanningTask> tasks,
                                                    const tasks::TaskTextSource& texts,
                                                    const calendar::HolidayCalendar& holidays,
                                                    const MonthlyRequest& request) {
    if (!request.start.isValid() || !request.end.isValid() || request.end < request.start)
        return {};
    return MonthlyWriter(geometry, texts, holidays, request).run(tasks);
}

}  // namespace velmora::printing
