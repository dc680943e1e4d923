// The persistent classes of the shape library and the hooks through which the model reaches
// them (pasted pictures from bitmaps, image bytes and files, the refit of pasted pictures; linear
// shapes over an outline or between two points, a drawing's default and dimension lines).
// Idempotent; every reader of archives calls it before reading, and the application's start-up
// calls it once.
#pragma once

void RegisterShapeClasses();
