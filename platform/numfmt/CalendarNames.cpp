#include "platform/numfmt/CalendarNames.h"

#include "platform/text/Ascii.h"

#include <cstddef>

namespace orvanel::numfmt {

namespace {

struct Names {
    std::string_view months[12];
    std::string_view monthsShort[12];
    std::string_view days[7];
    std::string_view daysShort[7];
};

// Indexed by Language.
const Names kNames[] = {
    {{"January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November",
      "December"},
     {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
     {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
     {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}},
    {{"Januar", "Februar", "M\xC3\xA4rz", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober", "November",
      "Dezember"},
     {"Jan", "Feb", "M\xC3\xA4r", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"},
     {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"},
     {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"}},
    {{"janvier", "f\xC3\xA9vrier", "mars", "avril", "mai", "juin", "juillet", "ao\xC3\xBBt", "septembre", "octobre",
      "novembre",
      "d\xC3\xA9"
      "cembre"},
     {"janv.", "f\xC3\xA9vr.", "mars", "avr.", "mai", "juin", "juil.", "ao\xC3\xBBt", "sept.", "oct.", "nov.",
      "d\xC3\xA9"
      "c."},
     {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"},
     {"dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam."}},
    {{"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre", "octubre", "noviembre",
      "diciembre"},
     {"ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sep", "oct", "nov", "dic"},
     {"domingo", "lunes", "martes", "mi\xC3\xA9rcoles", "jueves", "viernes",
      "s\xC3\xA1"
      "bado"},
     {"dom", "lun", "mar", "mi\xC3\xA9", "jue", "vie",
      "s\xC3\xA1"
      "b"}},
    {{"gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno", "luglio", "agosto", "settembre", "ottobre",
      "novembre", "dicembre"},
     {"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"},
     {"domenica", "luned\xC3\xAC", "marted\xC3\xAC", "mercoled\xC3\xAC", "gioved\xC3\xAC", "venerd\xC3\xAC", "sabato"},
     {"dom", "lun", "mar", "mer", "gio", "ven", "sab"}},
};

const Names& namesOf(Language lang) { return kNames[std::size_t(lang)]; }

int clampMonth(int m) { return m < 1 ? 0 : m > 12 ? 11 : m - 1; }
int clampDay(int d) { return d < 0 || d > 6 ? 0 : d; }

}  // namespace

std::string_view monthName(Language lang, int month) { return namesOf(lang).months[clampMonth(month)]; }
std::string_view monthAbbrev(Language lang, int month) { return namesOf(lang).monthsShort[clampMonth(month)]; }
std::string_view dayName(Language lang, int weekday) { return namesOf(lang).days[clampDay(weekday)]; }
std::string_view dayAbbrev(Language lang, int weekday) { return namesOf(lang).daysShort[clampDay(weekday)]; }

bool lcidOfTag(std::string_view tag, unsigned long& lcid)
{
    bool allHex = !tag.empty() && tag.size() <= 8;
    for (char c : tag)
        allHex = allHex && text::hexDigitValue(c) >= 0;
    if (!allHex)
        return false;
    lcid = 0;
    for (char c : tag)
        lcid = (lcid << 4) | unsigned(text::hexDigitValue(c));
    return true;
}

Language languageOfTag(std::string_view tag)
{
    unsigned long lcid = 0;
    if (lcidOfTag(tag, lcid)) {
        // The low 16 bits are the LCID; its low 10 bits the primary language.
        switch (lcid & 0x3FF) {
        case 0x07: return Language::German;
        case 0x0C: return Language::French;
        case 0x0A: return Language::Spanish;
        case 0x10: return Language::Italian;
        default: return Language::English;
        }
    }
    const std::string_view primary = tag.substr(0, tag.find('-'));
    if (text::equalsIgnoringCase(primary, "de"))
        return Language::German;
    if (text::equalsIgnoringCase(primary, "fr"))
        return Language::French;
    if (text::equalsIgnoringCase(primary, "es"))
        return Language::Spanish;
    if (text::equalsIgnoringCase(primary, "it"))
        return Language::Italian;
    return Language::English;
}

}  // namespace orvanel::numfmt
