#ifndef VEXBIT_DETECTOR_OCVNATIVEPLUGIN_H
#define VEXBIT_DETECTOR_OCVNATIVEPLUGIN_H
/* The stick detector's C entry points, as the detector bridge calls them. Every call is safe from any thread. The
 * results of update_ocv belong to the thread that called it: the three calls after it read back that thread's last
 * frame, so callers on different threads never read, or size a buffer by, each other's frames. */
#include <stdint.h>

#if defined(__GNUC__)
#define OCVNATIVE_API __attribute__((visibility("default")))
#else
#define OCVNATIVE_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Tells the detector which kind of device the frames come from (the bridge's device number). */
OCVNATIVE_API void setCameraState_ocv(int32_t state);
/* Analyses one frame of w x h pixels, 4 bytes each; reads at most w * h * 4 bytes. A null frame or a size of 0 or
 * below is no frame: nothing is detected and there is no analysed picture. */
OCVNATIVE_API void update_ocv(const void* pixels, int32_t w, int32_t h);
/* The number of detections of the calling thread's last frame; 0 or below means none. */
OCVNATIVE_API int32_t getNumAllObjects_ocv(void);
/* Writes exactly 4 * n integers (label, direction, centre x, centre y per detection) for the count n above. */
OCVNATIVE_API void getAllObjects_ocv(int32_t* out4n);
/* Writes exactly w * h RGBA pixels of the analysed picture of the calling thread's last frame, of w x h pixels;
 * nothing before its first frame. */
OCVNATIVE_API void getOutputImage_ocv(uint32_t* outWxH);
/* Colour tuning of the detection: saturation, brightness and value thresholds. */
OCVNATIVE_API void setSatValue(float value);
OCVNATIVE_API void setBriValue(float value);
OCVNATIVE_API void setValValue(float value);
OCVNATIVE_API float getSatValue(void);
OCVNATIVE_API float getBriValue(void);
OCVNATIVE_API float getValValue(void);

#ifdef __cplusplus
}
#endif

#endif
