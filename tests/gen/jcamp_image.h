#pragma once
// A generator of JCAMP-DX image files as the microscope writes them: a LINK block announcing Width x Height
// blocks, then one infrared-spectrum block per pixel, row by row, each an (X++(Y..Y)) table of Points packed
// ordinates (sign-joined integers, lines of at most 80 characters, CR LF line ends). The ordinates are a smooth
// band that drifts from pixel to pixel, with noise of a fixed seed, of 9 to 10 characters each as in real files.
// Used by the tests, the load benchmarks and for sample files.

#include <cstdint>
#include <string>

#include "platform/runtime/types.h"

struct TJcampImageSpec {
  Integer Width = 64;
  Integer Height = 64;
  Integer Points = 1600;
  double FirstX = 3997.5;  // cm-1
  double DeltaX = -2;
  double YFactor = 1e-9;
  std::uint32_t Seed = 1;
  std::string Title = "generated image";
  // Height of an absorption band in the middle of the spectra whose strength forms a ring over the image (0 at
  // the centre and the corners, RingAmplitude on a circle of a third of the smaller side), in stored units; 0
  // leaves the ring out. It makes a pattern that a preview of a middle layer shows.
  double RingAmplitude = 0;
};

// The ordinate k (1-based) of spectrum s (1-based) as the file stores it, before YFACTOR.
Int64 JcampImageStoredY(const TJcampImageSpec& Spec, Integer s, Integer k);

// Writes the file (replacing one of that name) and returns its size in bytes. Raises EInOutError when it cannot
// be written.
Int64 WriteJcampImageFile(const std::string& FileName, const TJcampImageSpec& Spec);

// WriteJcampImageFile of an image of Width x Height spectra of Points points, the other settings as a
// TJcampImageSpec has them by default; FileName.
std::string WriteJcampImageFile(const std::string& FileName, Integer Width, Integer Height, Integer Points);

// The command line form: <file> [width height points [seed [ring amplitude]]]. Prints the size written; 0 on
// success, 2 on bad arguments or a failed write (with a message on stderr).
int JcampImageGeneratorMain(int argc, char** argv);
