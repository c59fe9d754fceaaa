#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace calc {

// One input field: every message that can be given about it.
struct FieldRule
{
    std::string_view emptyMessage;   // the text is empty
    std::string_view zeroMessage;    // the text is "0", or reads as zero
    std::string_view badCharMessage; // a character is not allowed, or no number starts the text
    std::string_view rangeMessage;   // the number is beyond what a double holds
};

// The three input fields in the order they are checked: f (Text1), RL (Text2), Rs (Text3).
inline constexpr std::array<FieldRule, 3> FIELD_RULES{{
    {"Hai dimenticato di scrivere la frequenza f ", "La frequenza non può essere 0!",
     "Errore di inserimento dati per la frequenza f . Puoi scrivere soltanto numeri razionali con "
     "il punto come separatore decimale, anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3",
     "La frequenza f è troppo grande o troppo piccola!"},
    {"Hai dimenticato di scrivere la resistenza di carico RL!!",
     "La resistenza di carico RL non può essere 0!",
     "Errore di inserimento dati per la resistenza di carico RL. Puoi scrivere soltanto numeri "
     "razionali con il punto come separatore decimale, anche in forma esponenziale. Ad es: 1.23 , "
     "1E-5 , 5E3",
     "La resistenza di carico RL è troppo grande o troppo piccola!"},
    {"Hai dimenticato di scrivere la resistenza interna del generatore Rs!!",
     "Rs non può essere 0!",
     "Errore di inserimento dati per Rs. Puoi scrivere soltanto numeri razionali con il punto come "
     "separatore decimale, anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3",
     "Rs è troppo grande o troppo piccola!"},
}};

// Index of each field's row in FIELD_RULES.
inline constexpr std::size_t F_RULE = 0;
inline constexpr std::size_t RL_RULE = 1;
inline constexpr std::size_t RS_RULE = 2;

// The message a field text earns (empty, exactly "0", a character not allowed), or none if it
// passes. Looks at the characters only, never at the number they spell.
std::optional<std::string> CheckField(std::string_view text, const FieldRule& rule);

} // namespace calc
