// Keeps the detector library buildable before its first source lands.
namespace {}
