//! use UI/Default
