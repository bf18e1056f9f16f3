// The delivered report templates (see docs/report-templates.md). Written
// into the data folder once; the user may edit them there.

#include "store/report_templates.h"

namespace velmora::store {

namespace {

// A sheet: its page line and its printable width, whole and half, as the
// templates write them.
struct Sheet {
    const char* page;
    const char* width;
    const char* half;
};

constexpr Sheet kPortrait{"page size=A4 margins=15,12,15,12", "180", "90.0"};
constexpr Sheet kLandscape{"page size=A4 orientation=landscape margins=10,10,10,10", "277",
                           "138.5"};
constexpr Sheet kPortraitNarrowMargins{"page size=A4 margins=10,10,10,10", "190", "95"};

// The green title box every list opens with, in a title band of `height`;
// `more` follows in the same band (column headings).
QByteArray Title(const Sheet& sheet, const char* height, const char* text, const char* more = "") {
    QByteArray band = "band title height=";
    band += height;
    band += "\nroundrect x=0 y=0 w=";
    band += sheet.width;
    band += " h=13 radius=3 pen=0.4 color=#2e7d32 fill=#e8f5e9\ntext x=0 y=0 w=";
    band += sheet.width;
    band += " h=13 size=16 bold align=center valign=middle color=#1b5e20 | ";
    band += text;
    band += '\n';
    band += more;
    return band;
}

// A whole template: the program's name and the date at the top of each
// page, `bands` in between, the page number at the bottom.
QByteArray Report(const Sheet& sheet, const char* comment, const QByteArray& bands) {
    QByteArray text = "velmora-report 1\n# ";
    text += comment;
    text += '\n';
    text += sheet.page;
    text += "\nband pageheader height=9\ntext x=0 y=0 w=";
    text += sheet.half;
    text += " h=6 size=8 color=#666666 | Velmora-étudiant\ntext x=";
    text += sheet.half;
    text += " y=0 w=";
    text += sheet.half;
    text += " h=6 size=8 align=right color=#666666 | Imprimé le [DATE]\nline x=0 y=7 w=";
    text += sheet.width;
    text += " h=0 pen=0.2 color=#999999\n";
    text += bands;
    text += "band pagefooter height=8\nline x=0 y=0 w=";
    text += sheet.width;
    text += " h=0 pen=0.2 color=#999999\ntext x=0 y=1 w=";
    text += sheet.width;
    text += " h=6 size=8 align=center color=#666666 | Page [PAGE#] / [TOTALPAGES]\n";
    return text;
}

bool Is(const QString& baseName, const char* name) {
    return baseName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

}  // namespace

QByteArray DeliveredTemplateText(const QString& baseName) {
    if (Is(baseName, "RepAchats"))
        return Report(kPortrait, "Achats à faire: one line per record of achats.dbf.",
                      Title(kPortrait, "20", "Achats à faire") + R"frf(band data height=8
rect x=2 y=1.8 w=3.6 h=3.6 pen=0.3
text x=9 y=0 w=171 h=7 size=11 valign=middle | [LIBELLE]
line x=9 y=7.5 w=171 h=0 pen=0.1 color=#cccccc
)frf");
    if (Is(baseName, "RepPrets"))
        return Report(kPortrait, "Prêts et emprunts: one line per record of prets.dbf.",
                      Title(kPortrait, "20", "Prêts et emprunts") + R"frf(band data height=8
shape x=2 y=2 w=3 h=3 kind=diamond pen=0.2 fill=#2e7d32 color=#2e7d32
text x=9 y=0 w=171 h=7 size=11 valign=middle | [LIBELLE]
line x=9 y=7.5 w=171 h=0 pen=0.1 color=#cccccc
)frf");
    if (Is(baseName, "RepFetes"))
        return Report(kPortrait, "Fêtes et anniversaires: fetes.dbf (JOUR, MOIS, ANNEE, LIBELLE).",
                      Title(kPortrait, "20", "Fêtes et anniversaires") + R"frf(band data height=8
shape x=1 y=2 w=4 h=4 kind=star pen=0.2 color=#c62828 fill=#ffcdd2
text x=8 y=0 w=55 h=7 size=11 bold valign=middle | [JOUR] [MOIS] [ANNEE]
text x=65 y=0 w=115 h=7 size=11 valign=middle | [LIBELLE]
line x=0 y=7.5 w=180 h=0 pen=0.1 color=#cccccc
)frf");
    if (Is(baseName, "RepPeriodic"))
        return Report(kPortrait, "Evénements périodiques: periodic.dbf (PERIODE, NIEME, LIBELLE).",
                      Title(kPortrait, "20", "Evénements périodiques") + R"frf(band data height=8
text x=0 y=0 w=70 h=7 size=10 bold valign=middle | [PERIODE]
text x=70 y=0 w=12 h=7 size=10 align=center valign=middle | [NIEME]
text x=84 y=0 w=96 h=7 size=11 valign=middle | [LIBELLE]
line x=0 y=7.5 w=180 h=0 pen=0.1 color=#cccccc
)frf");
    if (Is(baseName, "RepmatScol"))
        return Report(kPortrait,
                      "Matières scolaires: matieres.dbf (NOM, PROF, the notes NOTA as rich text).",
                      Title(kPortrait, "20", "Matières scolaires") + R"frf(band data height=36
rect x=0 y=1 w=180 h=33 pen=0.3 color=#1565c0
rect x=0 y=1 w=180 h=8 pen=0 fill=#e3f2fd
text x=2 y=1 w=110 h=8 size=12 bold valign=middle color=#0d47a1 | [NOM]
text x=112 y=1 w=66 h=8 size=10 align=right valign=middle | Professeur : [PROF]
richtext x=2 y=10 w=176 h=23 field=NOTA
)frf");
    if (Is(baseName, "RepResScol"))
        return Report(kPortrait,
                      "Résultats scolaires: one band per subject of matieres.dbf; marks and "
                      "average from the program.",
                      Title(kPortrait, "22", "Résultats scolaires",
                            R"frf(rect x=0 y=15 w=180 h=7 pen=0.2 fill=#e0e0e0
text x=1 y=15 w=58 h=7 size=10 bold valign=middle | Matière
text x=61 y=15 w=93 h=7 size=10 bold valign=middle | Notes
text x=155 y=15 w=25 h=7 size=10 bold align=center valign=middle | Moyenne
)frf") + R"frf(band data height=9
rect x=0 y=0 w=60 h=9 pen=0.2
rect x=60 y=0 w=95 h=9 pen=0.2
rect x=155 y=0 w=25 h=9 pen=0.2 fill=#fff8e1
text x=1 y=0 w=58 h=9 size=11 bold valign=middle | [NOM]
text x=61 y=0 w=93 h=9 size=10 valign=middle | [notes]
text x=155 y=0 w=25 h=9 size=11 bold align=center valign=middle | [moyenne]
band summary height=16
roundrect x=95 y=5 w=85 h=10 radius=2 pen=0.4 color=#e65100 fill=#fff3e0
text x=95 y=5 w=85 h=10 size=12 bold align=center valign=middle | Moyenne générale : [moygen]
)frf");
    if (Is(baseName, "RepBook"))
        return Report(kPortrait,
                      "Carnet d'adresses: book.dbf; the picture [Picture] is the contact's photo.",
                      Title(kPortrait, "20", "Carnet d'adresses") + R"frf(band data height=44
picture x=0 y=2 w=30 h=36 frame=0.2 framecolor=#9e9e9e | [Picture]
text x=34 y=2 w=90 h=7 size=13 bold | [PRENOM] [NOM]
text x=34 y=9 w=90 h=11 size=10 | [ADRESSE]\n[CP] [VILLE]
text x=34 y=21 w=90 h=5 size=9 | Tél. : [TEL]    Portable : [PORTABLE]
text x=34 y=26 w=90 h=5 size=9 | Fax : [FAX]
text x=34 y=31 w=90 h=5 size=9 color=#1565c0 | [MAIL]
text x=34 y=36 w=90 h=5 size=9 color=#1565c0 | [WEB]
richtext x=126 y=2 w=54 h=38 field=NOTES frame=0.1 framecolor=#bdbdbd
line x=0 y=42.5 w=180 h=0 pen=0.2 color=#9e9e9e
)frf");
    if (Is(baseName, "RepSchool"))
        return Report(
            kLandscape,
            "Horaires scolaires: one band per distinct time of the week; jour1..jour6 "
            "Monday..Saturday.",
            Title(
                kLandscape, "22", "Horaires scolaires",
                R"frf(text x=0 y=15 w=17 h=7 size=10 bold align=center valign=middle frame=0.2 fill=#bbdefb | Heure
text x=17 y=15 w=43 h=7 size=10 bold align=center valign=middle frame=0.2 fill=#bbdefb | Lundi
text x=60 y=15 w=43 h=7 size=10 bold align=center valign=middle frame=0.2 fill=#bbdefb | Mardi
text x=103 y=15 w=43 h=7 size=10 bold align=center valign=middle frame=0.2 fill=#bbdefb | Mercredi
text x=146 y=15 w=43 h=7 size=10 bold align=center valign=middle frame=0.2 fill=#bbdefb | Jeudi
text x=189 y=15 w=43 h=7 size=10 bold align=center valign=middle frame=0.2 fill=#bbdefb | Vendredi
text x=232 y=15 w=43 h=7 size=10 bold align=center valign=middle frame=0.2 fill=#bbdefb | Samedi
)frf") + R"frf(band data height=12
text x=0 y=0 w=17 h=12 size=10 bold align=center valign=middle frame=0.2 fill=#e3f2fd | [heure]
text x=17 y=0 w=43 h=12 size=9 align=center valign=middle frame=0.2 | [jour1]
text x=60 y=0 w=43 h=12 size=9 align=center valign=middle frame=0.2 | [jour2]
text x=103 y=0 w=43 h=12 size=9 align=center valign=middle frame=0.2 | [jour3]
text x=146 y=0 w=43 h=12 size=9 align=center valign=middle frame=0.2 | [jour4]
text x=189 y=0 w=43 h=12 size=9 align=center valign=middle frame=0.2 | [jour5]
text x=232 y=0 w=43 h=12 size=9 align=center valign=middle frame=0.2 | [jour6]
)frf");
    if (Is(baseName, "RepToday"))
        return Report(kPortraitNarrowMargins,
                      "Aujourd'hui: one band per hour; val1..val4 and [image1]..[image4] are its "
                      "four quarters.",
                      R"frf(band title height=24
roundrect x=0 y=0 w=190 h=20 radius=3 pen=0.4 color=#2e7d32 fill=#e8f5e9
text x=0 y=1 w=190 h=9 size=15 bold align=center valign=middle color=#1b5e20 | Impression des tâches de la journée
text x=0 y=10 w=190 h=9 size=12 align=center valign=middle | [today]
band data height=11
rect x=0 y=0 w=190 h=11 pen=0.2 color=#9e9e9e
rect x=0 y=0 w=14 h=11 pen=0 fill=#fff59d
text x=0 y=0 w=14 h=11 size=12 bold align=center valign=middle | [H]h
picture x=16.0 y=3 w=5 h=5 | [image1]
text x=22.0 y=0 w=37 h=11 size=9 valign=middle | [val1]
line x=15.0 y=0 w=0 h=11 pen=0.1 color=#bdbdbd
picture x=59.5 y=3 w=5 h=5 | [image2]
text x=65.5 y=0 w=37 h=11 size=9 valign=middle | [val2]
line x=58.5 y=0 w=0 h=11 pen=0.1 color=#bdbdbd
picture x=103.0 y=3 w=5 h=5 | [image3]
text x=109.0 y=0 w=37 h=11 size=9 valign=middle | [val3]
line x=102.0 y=0 w=0 h=11 pen=0.1 color=#bdbdbd
picture x=146.5 y=3 w=5 h=5 | [image4]
text x=152.5 y=0 w=37 h=11 size=9 valign=middle | [val4]
line x=145.5 y=0 w=0 h=11 pen=0.1 color=#bdbdbd
)frf");
    return QByteArray();
}

}  // namespace velmora::store
