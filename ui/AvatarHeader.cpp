/*
 * Builds the profile header: a view as high as 0.834375 of the width, filled by a clipped
 * background picture, with a round, white-bordered avatar centred horizontally 91 points down.
 * Returns the header together with the avatar, so callers can set its image.
 */
#include "ui/AvatarHeader.h"

#include "platform/image/Image.h"

namespace shop {

AvatarHeader::Parts AvatarHeader::build(double width, const kit::Color& background, kit::ContentMode avatarMode) {
  // On a 320-wide screen the header is 267 points high.
  const kit::Rect frame{0, 0, width, width * 0.834375};
  auto header = std::make_shared<kit::View>(frame);
  header->setBackgroundColor(background);

  auto picture = std::make_shared<kit::ImageView>(frame);
  picture->setBackgroundColor(kit::Color::clear());
  picture->setImage(kit::Image::named("myInfo_bg"));
  picture->setContentMode(kit::ContentMode::ScaleToFill);
  picture->setClipsToBounds(true);
  header->addSubview(picture);

  // On a 320-wide screen the avatar is 95 points square, at x (320 − 95) / 2 = 112.5.
  const double side = width * 0.296875;
  auto imageHead = std::make_shared<kit::ImageView>(kit::Rect{(width - side) / 2, 91, side, side});
  imageHead->setIdentifier("imageHead");
  imageHead->setBackgroundColor(kit::Color::clear());
  imageHead->setContentMode(avatarMode);
  imageHead->setClipsToBounds(true);
  imageHead->layer().borderColor = kit::Color::white();
  imageHead->layer().borderWidth = 4;
  // Half the side as radius, together with clipping, makes the avatar a circle.
  imageHead->layer().cornerRadius = side / 2;
  header->addSubview(imageHead);
  return {std::move(header), std::move(imageHead)};
}

}  // namespace shop
