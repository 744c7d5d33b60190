/*
 * Both checks ask access(), which judges by the real rather than the effective user and group.
 */
#include "platform/file_access.h"

#include <unistd.h>

bool Can_Read_File(const std::filesystem::path& path) { return ::access(path.c_str(), R_OK) == 0; }


bool Can_Write_File(const std::filesystem::path& path) { return ::access(path.c_str(), W_OK) == 0; }
