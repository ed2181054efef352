#pragma once

#include <optional>
#include <string>

namespace shop {

// What the account screens show for a failure message: the field's name followed by the server's message about
// it, taken from the "human_name" and "message" pieces of the message's property-list text; the message itself
// when it has neither; "" for no message.
std::string FieldErrorText(const std::optional<std::string>& message);

}  // namespace shop
