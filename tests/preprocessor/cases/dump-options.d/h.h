#define IN_H
