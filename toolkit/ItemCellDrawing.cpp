/*
 * Holds the one shared binding table, created with null functions.
 */
#include "toolkit/ItemCellDrawing.h"

namespace tolvaren {

ItemCellDrawing& itemCellDrawing() {
    static ItemCellDrawing drawing;
    return drawing;
}

}  // namespace tolvaren
