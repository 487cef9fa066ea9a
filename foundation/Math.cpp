#include "foundation/Math.h"

#include <algorithm>

namespace kb {

int16_t IndexOfMax(const DynArray<int16_t>& values, int16_t& runningMax) {
    int16_t result = 0;
    for (int32_t i = 0; i <= values.UBound(); ++i) {
        if (values[i] > runningMax) {
            runningMax = values[i];
            result = static_cast<int16_t>(i);
        }
    }
    return result;
}

double Clamp(double value, std::optional<double> lower, std::optional<double> upper) {
    if (lower && value < *lower) value = *lower;
    if (upper && *upper < value) value = *upper;
    return value;
}

void PushComboHistory(ComboBoxState& combo, bool removeOldCopy) {
    if (!combo.Text.empty()) {
        if (removeOldCopy) {
            auto it = std::find(combo.Items.begin(), combo.Items.end(), combo.Text);
            if (it != combo.Items.end()) combo.Items.erase(it);
        }
        combo.Items.insert(combo.Items.begin(), combo.Text);
        combo.ListIndex = -1;
    }
    while (combo.Items.size() >= 100) combo.Items.pop_back();
}

}  // namespace kb
