#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "platform/core/Enum.h"
#include "platform/render/Material.h"

/// What a shake moves.
PL_ENUM(ShakeType, position, rotation, scale)

/// The three colours a material passes through over the day.
struct mColorValues {
    PL_RECORD(mColorValues, colorStartValue, colorPeakValue, colorEndValue)

    Color colorStartValue;
    Color colorPeakValue;
    Color colorEndValue;
};

/// A material tinted by the time of day.
struct mMaterialColor {
    PL_RECORD(mMaterialColor, Mat, colorValues)

    platform::Material Mat;
    mColorValues colorValues;
};
