/*
 * Maps a locale tag to the system's long date or long time form, and such a form to the en-US code
 * that the parser lexes in place of the section's own tokens.
 */
#include "platform/numfmt/SystemFormats.h"

#include "platform/numfmt/CalendarNames.h"
#include "platform/text/Ascii.h"

namespace orvanel::numfmt {

SystemForm systemFormOfTag(std::string_view tag)
{
    unsigned long lcid = 0;
    if (lcidOfTag(tag, lcid)) {
        // The low 16 bits are the LCID; the rest picks a calendar or digits.
        if ((lcid & 0xFFFF) == 0xF800)
            return SystemForm::LongDate;
        if ((lcid & 0xFFFF) == 0xF400)
            return SystemForm::LongTime;
        return SystemForm::None;
    }
    if (text::equalsIgnoringCase(tag, "x-sysdate"))
        return SystemForm::LongDate;
    if (text::equalsIgnoringCase(tag, "x-systime"))
        return SystemForm::LongTime;
    return SystemForm::None;
}

std::string_view systemFormCode(SystemForm form)
{
    switch (form) {
    case SystemForm::LongDate: return "dddd, mmmm d, yyyy";
    case SystemForm::LongTime: return "h:mm:ss AM/PM";
    case SystemForm::None: break;
    }
    return {};
}

}  // namespace orvanel::numfmt
