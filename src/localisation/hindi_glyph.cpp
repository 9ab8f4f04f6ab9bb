/*
 * Overwrites the label's text with its converted form; a missing label is skipped.
 */
#include "localisation/hindi_glyph.hpp"

#include "localisation/unicode_to_krutidev.hpp"

namespace corvain {

std::string hindiGlyph::Convert(const std::string& paheliText) const {
    return UnicodeToKrutidev::UnicodeToKrutiDev(paheliText);
}

void hindiGlyph::OnStart() {
    if (hindiText) hindiText->text = Convert(hindiText->text);
}

}  // namespace corvain
