/* Defines MAC; under -imacros the definition stays and the text is dropped. */
#define MAC from_imacros
not_shown
