#pragma once

// A main window stand-in for logic tests: records the navigation lock, the
// calendar refreshes, the questions, notices and alarm sounds, and answers
// the questions from a queue ("Oui" once it runs out).

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

#include "common/shell.h"

namespace velmora::testing {

class RecordingShell : public Shell {
public:
    void calendarRefresh() override {
        ++refreshes;
        events << QStringLiteral("refresh");
        if (duringRefresh) duringRefresh();
    }
    void reloadPlanning() override { events << QStringLiteral("reloadPlanning"); }
    void setNavigationLock(bool on) override {
        locked = on;
        events << (on ? QStringLiteral("lock") : QStringLiteral("unlock"));
    }
    void showPage(PageIndex, int) override {}
    void showPageAt(PageIndex, int) override {}
    void showTask(int) override {}
    void showTimetableDay(int) override {}
    bool askQuestion(const QString& text) override {
        questions << text;
        events << QStringLiteral("ask");
        if (duringQuestion) duringQuestion();
        if (answers.empty()) return true;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    void showNotice(const QString& text) override {
        notices << text;
        events << QStringLiteral("notice");
        if (duringNotice) duringNotice();
    }
    void playAlarmSound() override { events << QStringLiteral("sound"); }
    bool openLink(const QString&) override { return false; }

    bool locked = false;
    int refreshes = 0;
    std::deque<bool> answers;
    QStringList questions;
    QStringList notices;
    QStringList events;
    std::function<void()> duringRefresh;
    std::function<void()> duringQuestion;
    std::function<void()> duringNotice;
};

}  // namespace velmora::testing
