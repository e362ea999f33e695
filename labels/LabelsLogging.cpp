/*
 * Defines the "pcr1.labels" logging category behind the labels warnings.
 */
#include "labels/LabelsLogging.h"

Q_LOGGING_CATEGORY(lcLabels, "pcr1.labels")
