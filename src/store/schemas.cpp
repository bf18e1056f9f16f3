#include "store/schemas.h"

namespace velmora::store {

namespace {

using dbf::FieldSpec;
using dbf::FieldType;

FieldSpec C(const char* name, int width) {
    return {QString::fromLatin1(name), FieldType::Character, width, 0};
}
FieldSpec D(const char* name) { return {QString::fromLatin1(name), FieldType::Date, 8, 0}; }
FieldSpec L(const char* name) { return {QString::fromLatin1(name), FieldType::Logical, 1, 0}; }
FieldSpec M(const char* name) { return {QString::fromLatin1(name), FieldType::Memo, 10, 0}; }
FieldSpec N(const char* name, int width, int decimals = 0) {
    return {QString::fromLatin1(name), FieldType::Numeric, width, decimals};
}

TableSchema Make(TableId id, const char* file, const char* dataset, const char* source,
                 QList<FieldSpec> fields) {
    return {id, QString::fromLatin1(file), QString::fromLatin1(dataset),
            QString::fromLatin1(source), std::move(fields)};
}

QList<TableSchema> Build() {
    return {
        Make(TableId::Task, "task.DBF", "DbfTask", "DataSourceTask",
             {D("DATE"), C("DEBUT", 5), C("FIN", 5), C("CODE", 5), C("PRIORITE", 1),
              C("LIBELLE", 80)}),
        Make(TableId::Projects, "projects.dbf", "DbfProjet", "DataSourceProjet",
             {C("CODE", 5), C("LIBELLE", 60)}),
        Make(TableId::Saint, "saint.dbf", "DbfSaint", "DataSourceSaint",
             {N("MOIS", 2), N("JOUR", 2), C("LIBELLE", 40)}),
        Make(TableId::Book, "book.DBF", "DbfBook", "DataSourceBook",
             {C("PRENOM", 30), C("NOM", 40), C("ADRESSE", 120), C("VILLE", 40), C("CP", 7),
              C("TEL", 20), C("FAX", 20), C("PORTABLE", 20), C("PHOTO", 60), M("NOTES"),
              C("WEB", 100), C("MAIL", 80)}),
        Make(TableId::Matieres, "matieres.dbf", "DbfMatieres", "DataSourceMatieres",
             {C("NOM", 35), C("PROF", 25), M("NOTA")}),
        Make(TableId::Horaires, "horaires.dbf", "DbfHoraires", "DataSourceHoraires",
             {C("MATIERE", 35), C("DEBUT", 5), C("FIN", 5), C("JOUR", 1)}),
        Make(TableId::Resultats, "resultats.DBF", "DbfResultatsScolaires", "DataSourceResScol",
             {C("MATIERE", 35), N("NOTE", 5, 2)}),
        Make(TableId::Holidays, "holidays.dbf", "DbfHolidays", "DataSourceHolidays",
             {D("DEBUT"), D("FIN"), C("INFOS", 80)}),
        Make(TableId::Fetes, "fetes.dbf", "DbfFetes", "DataSourceFetes",
             {C("JOUR", 2), C("MOIS", 20), C("ANNEE", 4), C("LIBELLE", 80), L("FLAG")}),
        Make(TableId::Periodic, "periodic.dbf", "DbfPeriodic", "DataSourceEvtPeriod",
             {C("PERIODE", 80), C("LIBELLE", 80), N("NIEME", 2)}),
        Make(TableId::Achats, "achats.dbf", "DbfAchats", "DataSourceAchats", {C("LIBELLE", 80)}),
        Make(TableId::Prets, "prets.dbf", "DbfPrets", "DataSourcePrets", {C("LIBELLE", 80)}),
    };
}

}  // namespace

bool TableSchema::hasMemo() const {
    for (const auto& f : fields)
        if (f.type == dbf::FieldType::Memo) return true;
    return false;
}

const QList<TableSchema>& Schemas() {
    static const QList<TableSchema> schemas = Build();
    return schemas;
}

const TableSchema& SchemaOf(TableId id) { return Schemas().at(static_cast<int>(id)); }

QString FieldCaption(TableId id, QStringView field) {
    struct Caption {
        TableId table;
        const char* field;
        const char16_t* caption;
    };
    static const Caption captions[] = {
        {TableId::Task, "DATE", u"la date de la tâche"},
        {TableId::Task, "DEBUT", u"l'heure de début de la tâche"},
        {TableId::Task, "FIN", u"l'heure de fin de la tâche"},
        {TableId::Task, "CODE", u"le code projet de la tâche"},
        {TableId::Task, "PRIORITE", u"la priorité de la tâche"},
        {TableId::Task, "LIBELLE", u"le texte de la tâche"},
        {TableId::Projects, "CODE", u"le code du projet"},
        {TableId::Projects, "LIBELLE", u"le libellé du projet"},
        {TableId::Saint, "MOIS", u"le mois du saint"},
        {TableId::Saint, "JOUR", u"le jour du saint"},
        {TableId::Saint, "LIBELLE", u"le nom du saint"},
        {TableId::Book, "PRENOM", u"le prénom"},
        {TableId::Book, "NOM", u"le nom"},
        {TableId::Book, "ADRESSE", u"l'adresse"},
        {TableId::Book, "VILLE", u"la ville"},
        {TableId::Book, "CP", u"le code postal"},
        {TableId::Book, "TEL", u"le téléphone"},
        {TableId::Book, "FAX", u"le fax"},
        {TableId::Book, "PORTABLE", u"le portable"},
        {TableId::Book, "PHOTO", u"le nom de la photo"},
        {TableId::Book, "NOTES", u"le bloc-notes du contact"},
        {TableId::Book, "WEB", u"l'adresse du site web"},
        {TableId::Book, "MAIL", u"l'adresse e-mail"},
        {TableId::Matieres, "NOM", u"le nom de la matière"},
        {TableId::Matieres, "PROF", u"le nom du professeur"},
        {TableId::Matieres, "NOTA", u"le commentaire de la matière"},
        {TableId::Horaires, "MATIERE", u"la matière du cours"},
        {TableId::Horaires, "DEBUT", u"l'heure de début du cours"},
        {TableId::Horaires, "FIN", u"l'heure de fin du cours"},
        {TableId::Horaires, "JOUR", u"le jour du cours"},
        {TableId::Resultats, "MATIERE", u"la matière de la note"},
        {TableId::Resultats, "NOTE", u"la note"},
        {TableId::Holidays, "DEBUT", u"le début des vacances"},
        {TableId::Holidays, "FIN", u"la fin des vacances"},
        {TableId::Holidays, "INFOS", u"le nom des vacances"},
        {TableId::Fetes, "JOUR", u"le jour de la fête"},
        {TableId::Fetes, "MOIS", u"le mois de la fête"},
        {TableId::Fetes, "ANNEE", u"l'année de la fête"},
        {TableId::Fetes, "LIBELLE", u"le texte de la fête"},
        {TableId::Periodic, "PERIODE", u"la périodicité de l'événement"},
        {TableId::Periodic, "LIBELLE", u"le texte de l'événement"},
        {TableId::Periodic, "NIEME", u"le numéro du jour de l'événement"},
        {TableId::Achats, "LIBELLE", u"le texte de l'achat"},
        {TableId::Prets, "LIBELLE", u"le texte du prêt ou de l'emprunt"},
    };
    for (const Caption& c : captions)
        if (c.table == id && field.compare(QLatin1StringView(c.field), Qt::CaseInsensitive) == 0)
            return QString::fromUtf16(c.caption);
    return {};
}

}  // namespace velmora::store
