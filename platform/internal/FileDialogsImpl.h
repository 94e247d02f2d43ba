#pragma once
// Internal to platform/: how a Qt file dialog takes a filter.
#include <QFileDialog>
#include <string>

void ConfigureFileDialog(QFileDialog& dialog, const std::string& filter);
