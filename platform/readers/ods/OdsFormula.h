// Formulas of OpenDocument cells as a person types them: the stored form
// "of:=SUM([.A1:.B2];[$Sheet2.C3])" becomes "=SUM(A1:B2;Sheet2!C3)".
#pragma once

#include <string>
#include <string_view>

namespace orvanel::readers::ods {

// The namespace prefix before "=" ("of:", "oooc:", "msoxl:") goes, the
// formula begins with "=", and every bracketed reference outside a string
// becomes A1 notation with "!" after its sheet. A reference of another form
// (to another file, say) stays as it is written; so do the separators.
std::string typedFormula(std::string_view stored);

}  // namespace orvanel::readers::ods
