#pragma once
// Which start-up path a profile controller runs on its first frame: the splash (Main_Menu), straight
// to loading the menu (Real_Main_Menu), or nothing.

struct Scene_Settings {
  bool Main_Menu = false;
  bool Real_Main_Menu = false;
};
