//! use Sprites/Default
