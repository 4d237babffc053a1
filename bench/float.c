/* A floating-point loop: a simple n-body step (5 bodies, 20,000 steps)
   with the energy before and after, and a series summed in float. */
#include <stdio.h>
#include <math.h>

#define BODIES 5
static double x[BODIES], y[BODIES], z[BODIES];
static double vx[BODIES], vy[BODIES], vz[BODIES], mass[BODIES];

static double energy(void)
{
  double e = 0;
  long i, j;
  for (i = 0; i < BODIES; i++) {
    e += 0.5 * mass[i] * (vx[i] * vx[i] + vy[i] * vy[i] + vz[i] * vz[i]);
    /* Starting at i + 1 counts each pair once: 10 pairs for 5 bodies. */
    for (j = i + 1; j < BODIES; j++) {
      double dx = x[i] - x[j], dy = y[i] - y[j], dz = z[i] - z[j];
      e -= mass[i] * mass[j] / sqrt(dx * dx + dy * dy + dz * dz);
    }
  }
  return e;
}

int main(void)
{
  long i, j, step;
  double before, dt = 0.01;
  float series = 0;
  for (i = 0; i < BODIES; i++) {
    x[i] = (double) i;
    y[i] = (double) (i * i % 3) - 1.0;
    z[i] = 0.5 * (double) (i % 2);
    vx[i] = 0.1 * (double) (2 - i);
    vy[i] = 0.05 * (double) i;
    vz[i] = -0.02 * (double) (i % 3);
    mass[i] = 1.0 + 0.5 * (double) i;
  }
  before = energy();
  for (step = 0; step < 20000; step++) {
    for (i = 0; i < BODIES; i++)
      for (j = i + 1; j < BODIES; j++) {
        double dx = x[i] - x[j], dy = y[i] - y[j], dz = z[i] - z[j];
        /* The added 0.01 keeps d2 above zero, so the division below stays finite even if two
           bodies meet. */
        double d2 = dx * dx + dy * dy + dz * dz + 0.01;
        double m = dt / (d2 * sqrt(d2));
        /* The two bodies get opposite pushes, each scaled by the other's mass, so total momentum
           is kept apart from rounding. */
        vx[i] -= dx * mass[j] * m; vy[i] -= dy * mass[j] * m; vz[i] -= dz * mass[j] * m;
        vx[j] += dx * mass[i] * m; vy[j] += dy * mass[i] * m; vz[j] += dz * mass[i] * m;
      }
    /* Positions move only after all pairs are done, so every pair in a step sees the same
       positions. */
    for (i = 0; i < BODIES; i++) {
      x[i] += dt * vx[i];
      y[i] += dt * vy[i];
      z[i] += dt * vz[i];
    }
  }
  /* The sum stays between 1 and 2, where floats lie 2^-23 apart; past i = 4096 a term is under
     half that gap and rounds away. */
  for (i = 1; i <= 200000; i++)
    series += 1.0f / ((float) i * (float) i);
  printf("%.6f %.6f %.5f\n", before, energy(), (double) series);
  return 0;
}
