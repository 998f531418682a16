// Sections that show no digit placeholders: General with literals around it,
// literals only, and the text section.
#include "platform/numfmt/General.h"
#include "platform/numfmt/Render.h"

namespace orvanel::numfmt {

bool renderGeneralOrLiteral(const Section& s, double value, std::string& out)
{
    bool nonZero = s.kind == SectionKind::Literal;
    for (const Token& t : s.tokens) {
        if (t.kind == Tok::Literal)
            out += t.text;
        else if (t.kind == Tok::General)
            nonZero = appendGeneral(value, out);
    }
    return nonZero;
}

void renderText(const Section& s, std::string_view text, std::string& out)
{
    for (const Token& t : s.tokens) {
        if (t.kind == Tok::Text || t.kind == Tok::General)
            out += text;
        else if (t.kind == Tok::Literal)
            out += t.text;
    }
}

}  // namespace orvanel::numfmt
