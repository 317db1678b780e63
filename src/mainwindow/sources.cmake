# Files of this folder: pure ones into orbelin_core, widgets into orbelin_ui.
