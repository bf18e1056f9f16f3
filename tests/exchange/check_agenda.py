"""Reads the agenda that `velmora-tables ical` writes back with Debian's
python3-icalendar: every record once with its dates, lessons absent on
school and public holidays, the same UIDs from two exports.

usage: check_agenda.py VELMORA_TABLES DELIVERED_DATA_FOLDER
"""
import csv
import datetime
import os
import shutil
import subprocess
import sys
import tempfile

import icalendar

tool, delivered = sys.argv[1], sys.argv[2]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def run(*args):
    done = subprocess.run([tool, *args], capture_output=True)
    if done.returncode != 0:
        sys.exit("velmora-tables %s failed: %s" % (" ".join(args), done.stderr.decode()))
    return done.stdout


def fill(folder, table, header, rows):
    path = os.path.join(folder, table + ".csv")
    with open(path, "w", newline="", encoding="utf-8") as f:
        writer = csv.writer(f)
        writer.writerow(header)
        writer.writerows(rows)
    name = next(n for n in os.listdir(folder) if n.lower() == table + ".dbf")
    run("import", os.path.join(folder, name), path)


today = datetime.date.today()
first_year = today.year if today.month >= 8 else today.year - 1
year_first = datetime.date(first_year, 9, 1)
year_last = datetime.date(first_year + 1, 8, 31)
# A fortnight of holidays from the second Saturday of November.
holiday_first = datetime.date(first_year, 11, 8)
while holiday_first.weekday() != 5:
    holiday_first += datetime.timedelta(days=1)
holiday_last = holiday_first + datetime.timedelta(days=15)

with tempfile.TemporaryDirectory() as tmp:
    data = os.path.join(tmp, "data")
    shutil.copytree(delivered, data)
    fill(data, "task", ["DATE", "DEBUT", "FIN", "CODE", "PRIORITE", "LIBELLE"],
         [["2027-03-02", "08h15", "09h45", "", "0", "Contrôle"],
          ["2027-03-03", "", "", "", "2", "Acheter un classeur"]])
    fill(data, "horaires", ["MATIERE", "DEBUT", "FIN", "JOUR"],
         [["Physique", "13h30", "15h30", "2"]])
    fill(data, "holidays", ["DEBUT", "FIN", "INFOS"],
         [[holiday_first.isoformat(), holiday_last.isoformat(), "Vacances de la Toussaint"]])
    fill(data, "fetes", ["JOUR", "MOIS", "ANNEE", "LIBELLE", "FLAG"],
         [["14", "juillet", "", "Fête nationale", "F"]])

    exports = [icalendar.Calendar.from_ical(run("ical", data)) for _ in range(2)]
    uids = [[str(c["UID"]) for c in e.walk() if c.name in ("VEVENT", "VTODO")] for e in exports]
    check(uids[0] == uids[1], "the UIDs differ between two exports")
    check(len(uids[0]) == len(set(uids[0])), "a UID comes twice")
    by_summary = {}
    for c in exports[0].walk():
        if c.name in ("VEVENT", "VTODO"):
            by_summary.setdefault(str(c["SUMMARY"]), []).append(c)
    check(sorted(by_summary) == sorted(["Contrôle", "Acheter un classeur", "Physique",
                                        "Vacances de la Toussaint", "Fête nationale"]),
          "summaries: %s" % sorted(by_summary))
    check(all(len(v) == 1 for v in by_summary.values()), "a record exported twice")

    test = by_summary["Contrôle"][0]
    start = test.decoded("DTSTART")
    check(test.name == "VEVENT" and start.date() == datetime.date(2027, 3, 2)
          and (start.hour, start.minute) == (8, 15) and str(start.tzinfo) == "Europe/Paris",
          "the timed task: %r" % start)
    check(test.decoded("DTEND").time() == datetime.time(9, 45), "the timed task's end")
    todo = by_summary["Acheter un classeur"][0]
    check(todo.name == "VTODO" and todo.decoded("DUE") == datetime.date(2027, 3, 3)
          and int(todo["PRIORITY"]) == 9, "the to-do")

    feast = by_summary["Fête nationale"][0]
    check(feast.decoded("DTSTART") == datetime.date(today.year, 7, 14)
          and feast["RRULE"]["FREQ"] == ["YEARLY"], "the feast")
    holidays = by_summary["Vacances de la Toussaint"][0]
    check(holidays.decoded("DTSTART") == holiday_first
          and holidays.decoded("DTEND") == holiday_last + datetime.timedelta(days=1),
          "the holidays' dates")

    lesson = by_summary["Physique"][0]
    rule = lesson["RRULE"]
    check(rule["FREQ"] == ["WEEKLY"] and rule["BYDAY"] == ["TU"], "the lesson's rule")
    check(rule["UNTIL"][0].astimezone(lesson.decoded("DTSTART").tzinfo).date() == year_last,
          "the lesson's last day: %r" % rule["UNTIL"])
    excluded = set()
    exdates = lesson.get("EXDATE", [])
    for group in exdates if isinstance(exdates, list) else [exdates]:
        excluded.update(d.dt.date() for d in group.dts)
    expected = set()
    day = year_first
    while day <= year_last:
        if day.weekday() == 1 and holiday_first <= day <= holiday_last:
            expected.add(day)
        day += datetime.timedelta(days=1)
    check(expected and expected <= excluded, "lessons left in the holidays: %s"
          % sorted(expected - excluded))
    # The fixed public holidays that fall on a Tuesday this school year.
    for fixed in (datetime.date(first_year, 11, 11), datetime.date(first_year + 1, 5, 1),
                  datetime.date(first_year + 1, 5, 8), datetime.date(first_year + 1, 7, 14)):
        if fixed.weekday() == 1:
            check(fixed in excluded, "a lesson on the public holiday %s" % fixed)
    check(all(d.weekday() == 1 for d in excluded), "an EXDATE off the lesson's day")

if failures:
    sys.exit("\n".join(failures))
