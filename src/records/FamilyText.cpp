/*
 * Turns the current record of an open family or person table into display text, and a typed name
 * into a search key. The family texts fetch the address once through GetAddress and leave out
 * empty values, sharing CityLine for the line with city, state and postal code. FamilyMembersPane
 * is the one that moves the table, walking a family's members by tag.
 */
#include "records/FamilyText.h"

#include "store/CFamilyTable.h"
#include "store/CPersonTable.h"
#include "store/TableSupport.h"
#include "util/Cp1252.h"
#include "util/DateTime.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

void Join(QString& line, const QString& separator, const QString& value)
{
    // An empty value adds no separator either, so none is left hanging.
    if (value.isEmpty())
        return;
    if (!line.isEmpty())
        line += separator;
    line += value;
}

} // namespace

QString CityLine(const FAMILYADDRESS& address)
{
    // "Austin", "TX" and "73301" give "Austin, TX 73301"; without the city the line is "TX 73301".
    QString line = address.szCity;
    Join(line, QStringLiteral(", "), address.szState);
    Join(line, QStringLiteral(" "), address.szPostCode);
    return line;
}

QString FamilyAddressPane(const CFamilyTable& family)
{
    FAMILYADDRESS address;
    family.GetAddress(address);
    QString text = family.GetGiven() + QLatin1Char(' ') + family.GetSurname() + kCrLf;
    const auto line = [&text](const QString& label, const QString& value) {
        if (!value.isEmpty())
            text += label + value + kCrLf;
    };
    line(QString(), address.szAddress1);
    line(QString(), address.szAddress2);
    line(QString(), CityLine(address));
    line(QString(), address.szCountry);
    line(QStringLiteral("Phone: "), address.szPhone);
    line(QStringLiteral("Email: "), address.szEmail);
    line(QStringLiteral("Web: "), address.szWebsite);
    return text;
}

QString FamilyPreview(const CFamilyTable& family)
{
    FAMILYADDRESS address;
    family.GetAddress(address);
    QString text = family.GetGiven() + QLatin1Char(' ') + family.GetSurname();
    // The list holds its own copies, so the temporary from CityLine lives through the loop.
    for (const QString& value : { address.szAddress1, address.szAddress2, CityLine(address),
             address.szCountry, address.szPhone, address.szEmail, address.szWebsite })
        if (!value.isEmpty())
            text += kCrLf + value;
    return text;
}

QString PersonPreview(const CPersonTable& person)
{
    const std::string sex = person.m_Sex.str();
    // The view points into sex, which therefore has to be a named string that outlives it.
    const QString sexCode
        = sex.empty() ? QStringLiteral(" ") : FromCp1252(std::string_view(sex).substr(0, 1));
    return person.GetGiven() + QLatin1Char(' ') + person.GetSurname() + QStringLiteral("\r\nSex: ") + sexCode
        + QStringLiteral("\r\nBirthday: ") + FormatDate(person.GetBirthday(), DATESTYLE_MONTH_D_YYYY);
}

QString FamilyMembersPane(CPersonTable& person, long familyId)
{
    QString text;
    TAG4* previous = d4tagSelected(person.handle());
    person.select("FAMILY_ID");
    if (person.SeekId(familyId) == r4success) {
        while (!person.eof() && person.m_FamilyId.getLong() == familyId) {
            text += person.GetGiven() + kCrLf;
            if (person.skip(1) != r4success)
                break;
        }
    }
    // Restored only after the walk, because skip follows the selected tag.
    d4tagSelect(person.handle(), previous);
    return text;
}

QString NameSearchKey(const QString& typed)
{
    // Only the first comma matters: "Miller , Jo Ann" becomes "Miller,Jo Ann", and a text without
    // a comma is returned unchanged.
    const qsizetype comma = typed.indexOf(u',');
    if (comma < 0)
        return typed;
    qsizetype end = comma;
    while (end > 0 && typed[end - 1] == u' ')
        --end;
    qsizetype start = comma + 1;
    while (start < typed.size() && typed[start] == u' ')
        ++start;
    return typed.left(end) + u',' + typed.mid(start);
}
