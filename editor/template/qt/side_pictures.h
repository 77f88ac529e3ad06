// The two pictures of the "Informações" side panel, drawn rather than
// shipped: a fiscal document with its bar code, and a truck.
#pragma once

#include <QPixmap>

namespace mdfe::editor::qt {

QPixmap DocumentPicture(int height);
QPixmap TruckPicture(int width);

}  // namespace mdfe::editor::qt
