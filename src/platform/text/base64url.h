#pragma once
// Bytes as text that a link carries as it is: base64 with '-' and '_' for
// '+' and '/', and no '=' padding.
#include <optional>
#include <string>
#include <string_view>

namespace gh {

std::string EncodeBase64Url(std::string_view bytes);
// Nothing, with what is wrong in `error`, for text that is not such an
// encoding (a character outside its alphabet, a length no bytes make).
std::optional<std::string> DecodeBase64Url(std::string_view text, std::string& error);

}  // namespace gh
