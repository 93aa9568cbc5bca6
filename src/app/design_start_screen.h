#pragma once
// The pictures of the design-mode start screen: a frame (Image7) and tiles
// (Image2..Image6, Image8..Image12) that the reveal chain shows one by one.
// Drawn by the program itself; no file is loaded.
class TForm1;

void DrawDesignStartScreen(TForm1& window);
