#pragma once

namespace kit {

enum class TextAlignment { Left, Center, Right };

}  // namespace kit
