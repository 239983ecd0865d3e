#pragma once
// The height of the ground along a course, for what is laid on it.
namespace gh::course {

class GroundProfile {
 public:
  virtual ~GroundProfile() = default;
  virtual double Height(double x) const = 0;
};

}  // namespace gh::course
