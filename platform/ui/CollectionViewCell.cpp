/*
 * Constructs the cell by passing its frame and reuse identifier to ReusableCell, along with the
 * kind name its content view takes.
 */
#include "platform/ui/CollectionViewCell.h"

namespace kit {

CollectionViewCell::CollectionViewCell(const Rect& frame, std::string reuseIdentifier)
    : ReusableCell(frame, std::move(reuseIdentifier), "CollectionViewCellContentView") {}

}  // namespace kit
