//! use Sprites/Default
//! ztest always
