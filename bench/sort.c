/* Sorting 60,000 pseudo-random numbers: a recursive quicksort (median of
   three, insertion sort below 12 elements) and a bottom-up merge sort,
   checked against each other. */
#include <stdio.h>

#define COUNT 60000
/* data and copy receive the same numbers, one for each sort; buffer is the merge sort's scratch
   space. */
static long data[COUNT], copy[COUNT], buffer[COUNT];

static void insertion_sort(long *v, long n)
{
  long i, j;
  for (i = 1; i < n; i++) {
    long x = v[i];
    for (j = i - 1; j >= 0 && v[j] > x; j--)
      v[j + 1] = v[j];
    v[j + 1] = x;
  }
}

/* After partitioning, v[0..j] holds nothing above the pivot and the rest nothing below it.
   Recursing into the smaller part and looping on the larger keeps the depth logarithmic. */
static void quicksort(long *v, long n)
{
  while (n > 12) {
    long mid = n / 2, i = 0, j = n - 1, pivot, t;
    /* These three swaps leave v[0] <= v[mid] <= v[j], so both scans below meet a stopping element
       without bounds checks. */
    if (v[mid] < v[0]) { t = v[mid]; v[mid] = v[0]; v[0] = t; }
    if (v[j] < v[0]) { t = v[j]; v[j] = v[0]; v[0] = t; }
    if (v[j] < v[mid]) { t = v[j]; v[j] = v[mid]; v[mid] = t; }
    pivot = v[mid];
    for (;;) {
      while (v[i] < pivot)
        i++;
      while (v[j] > pivot)
        j--;
      if (i >= j)
        break;
      t = v[i]; v[i] = v[j]; v[j] = t;
      i++;
      j--;
    }
    if (j + 1 < n - j - 1) {
      quicksort(v, j + 1);
      v += j + 1;
      n -= j + 1;
    } else {
      quicksort(v + j + 1, n - j - 1);
      n = j + 1;
    }
  }
  insertion_sort(v, n);
}

static void merge_sort(long *v, long *tmp, long n)
{
  long width, i, k;
  for (width = 1; width < n; width *= 2) {
    for (i = 0; i < n; i += 2 * width) {
      /* Clamping to n handles a short tail: with mid == n the right run is empty and the left one
         is just copied. */
      long lo = i, mid = i + width < n ? i + width : n;
      long hi = i + 2 * width < n ? i + 2 * width : n;
      long a = lo, b = mid;
      for (k = lo; k < hi; k++)
        tmp[k] = a < mid && (b >= hi || v[a] <= v[b]) ? v[a++] : v[b++];
    }
    /* The next pass reads its runs from v, so the merged result must return there first. */
    for (k = 0; k < n; k++)
      v[k] = tmp[k];
  }
}

int main(void)
{
  long i, seed = 2463534242L, mismatches = 0, check = 0;
  for (i = 0; i < COUNT; i++) {
    /* The product stays below 2^62, which needs a 64-bit long. */
    seed = (seed * 1103515245 + 12345) & 0x7fffffffL;
    data[i] = copy[i] = seed % 1000003;
  }
  quicksort(data, COUNT);
  merge_sort(copy, buffer, COUNT);
  for (i = 0; i < COUNT; i++) {
    mismatches += data[i] != copy[i];
    check = (check * 31 + data[i]) & 0xffffffL;
  }
  printf("%ld %ld %ld %ld\n", mismatches, data[0], data[COUNT - 1], check);
  return 0;
}
